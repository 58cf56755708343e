// Device tests, board reset and the start-up probe against the link-level fake.

#include "DeviceTests.h"
#include "FakeLink.h"
#include "RecordingOperationView.h"

#include <gtest/gtest.h>

using namespace nq;

namespace {

// The members are declared in this order so that link and view are constructed before tests, which
// is built over both of them.
struct DeviceFixture : ::testing::Test {
    FakeLink link;
    RecordingOperationView view;
    DeviceTests tests{link, view};
};

TEST_F(DeviceFixture, AlertOnStopsAnyAlertFirstAndNumbersChannelAndCallFromOne)
{
    // The alert tag first sends "T 4 0 0 0" to stop any alert, then "T 3" with each argument
    // increased by one, so channel 2 becomes 3 and call 11 becomes 12.
    tests.AlertTest(DeviceTests::kAlertOnTag, 2, 11); // "Channel F3", "Group Call #2"
    EXPECT_EQ(link.CallsStartingWith("T "), QStringList({"T 4 0 0 0", "T 3 3 12 0"}));
    EXPECT_TRUE(link.open); // the port stays open after a test
    link.calls.clear();
    tests.AlertTest(DeviceTests::kAlertOffTag, 2, 11);
    EXPECT_EQ(link.calls, QStringList({"T 4 0 0 0"}));
}

TEST_F(DeviceFixture, VibratorUsesTheButtonTagAndOpensOnlyWhenClosed)
{
    tests.VibratorTest(DeviceTests::kVibratorOnTag);
    tests.VibratorTest(DeviceTests::kVibratorOffTag);
    // The port is opened only once, because it is still open when the second test runs.
    EXPECT_EQ(link.calls, QStringList({"openSelected", "T 1 0 0 0", "T 2 0 0 0"}));
}

TEST_F(DeviceFixture, NothingIsSentWhenThePortCannotBeOpened)
{
    link.openable = false;
    tests.VibratorTest(DeviceTests::kVibratorOnTag);
    tests.ResetBoard();
    EXPECT_TRUE(link.CallsStartingWith("T ").isEmpty());
    EXPECT_TRUE(link.CallsStartingWith("reset").isEmpty());
}

TEST_F(DeviceFixture, ResetLeavesThePortClosedEvenIfItWasOpen)
{
    link.open = true;
    tests.ResetBoard();
    EXPECT_EQ(link.calls, QStringList({"reset", "close"}));
    EXPECT_FALSE(link.open);
}

TEST_F(DeviceFixture, PortErrorDuringATestIsReportedAndClosesThePort)
{
    // The first frame raises ECommError(10, 5), whose two codes appear in the single message
    // shown.
    link.throwOnFrame = 1;
    tests.VibratorTest(DeviceTests::kVibratorOnTag);
    EXPECT_FALSE(link.open);
    EXPECT_EQ(view.messages, QStringList({"Serial port error 10: read from the port failed (system error 5)."}));
}

TEST_F(DeviceFixture, ProbeSelectsTheFirstAnsweringPortAndLeavesItOpen)
{
    link.answeringPorts = {"ttyB"};
    EXPECT_EQ(tests.StartupProbe({"ttyA", "ttyB", "ttyC"}), 1);
    EXPECT_EQ(view.selectedPortItem, 1);
    EXPECT_TRUE(link.open);
    EXPECT_EQ(link.selected, "ttyB");
    // ttyA did not answer, so it is closed before ttyB is selected. ttyC is never tried once ttyB
    // answers.
    EXPECT_EQ(link.calls, QStringList({"select ttyA", "check ttyA", "close", "select ttyB", "check ttyB"}));
    EXPECT_TRUE(view.messages.isEmpty());
}

TEST_F(DeviceFixture, ProbeWarnsOnceWhenNoPortAnswers)
{
    link.boardAnswers = false;
    EXPECT_EQ(tests.StartupProbe({"ttyA", "ttyB"}), -1);
    EXPECT_FALSE(link.open);
    // When no port answers, the selection is left on the first port in the list and the port is
    // closed.
    EXPECT_EQ(link.selected, "ttyA");
    EXPECT_EQ(view.messages, QStringList({"The Board is not responding ! \nPlease check your programer ready \nand COM "
                                          "port connect properly !"}));
    // The view logs no port selection when the probe fails.
    EXPECT_EQ(view.log.filter("select:").size(), 0);
}

} // namespace
