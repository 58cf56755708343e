#include "DeviceTests.h"

#include "ECommError.h"
#include "PagerOperations.h"

namespace nq {

DeviceTests::DeviceTests(ProgrammerLink& link, OperationView& view) : link_(link), view_(view) {}

// A failing port is closed so that the next action starts afresh; the
// message says which error stopped the frame.
void DeviceTests::EndOnCommError(const ECommError& error)
{
    try {
        link_.ClosePort();
    } catch (const ECommError&) {
    }
    view_.ShowMessage(PortErrorMessage(error));
}

// The port stays open afterwards; a test opens the selected port only when
// none is open.
void DeviceTests::Send(int subCommand, int op1, int op2, int op3)
{
    if (!link_.Connected() && !link_.OpenSelectedPort())
        return; // nothing goes out while the port is closed
    link_.SendTestCommand(uint8_t(subCommand), uint8_t(op1), uint8_t(op2), uint8_t(op3));
}

void DeviceTests::VibratorTest(int tag)
{
    try {
        Send(tag, 0, 0, 0);
    } catch (const ECommError& error) {
        EndOnCommError(error);
    }
}

void DeviceTests::AlertTest(int tag, int channelIndex, int callIndex)
{
    try {
        // The pager plays only one alert at a time: stop any before the next.
        Send(kAlertOffTag, 0, 0, 0);
        if (tag == kAlertOnTag)
            Send(kAlertOnTag, channelIndex + 1, callIndex + 1, 0);
    } catch (const ECommError& error) {
        EndOnCommError(error);
    }
}

void DeviceTests::ResetBoard()
{
    try {
        if (link_.Connected() || link_.OpenSelectedPort())
            link_.SendBoardReset();
        link_.ClosePort();
    } catch (const ECommError& error) {
        EndOnCommError(error);
    }
}

int DeviceTests::StartupProbe(const QStringList& portTable)
{
    // Only the names actually listed are tried: a device counted during the
    // search whose port number could not be taken has no entry.
    for (int i = 0; i < portTable.size(); ++i) {
        link_.SelectPort(portTable[i]);
        if (link_.CheckBoard()) {
            view_.SelectPortItem(i);
            return i;
        }
        try {
            link_.ClosePort();
        } catch (const ECommError&) {
        }
    }
    try {
        link_.ClosePort();
    } catch (const ECommError&) {
    }
    // The port list keeps its first item selected; the next board check uses it.
    if (!portTable.isEmpty())
        link_.SelectPort(portTable.first());
    view_.ShowMessage(optext::kSilentBoard);
    return -1;
}

} // namespace nq
