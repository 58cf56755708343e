// A port refused for lack of permission: the user hears so, with the group
// that owns the device and the fix that applies, instead of "Port already in
// use?"; every other failure to open keeps its usual message.

#include "Bookkeeping.h"
#include "DeviceTests.h"
#include "FactoryImage.h"
#include "FrameLink.h"
#include "FrameProgrammerLink.h"
#include "LinkClock.h"
#include "PagerOperations.h"
#include "PortPermission.h"
#include "RecordingOperationView.h"
#include "SimulatedCommPort.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <grp.h>
#include <unistd.h>

using namespace nq;

namespace {

// A device that exists but refuses this user, as the kernel says it.
class RefusingPort final : public ForwardingCommPort {
public:
    // Opening fails the way a refused device does: the open error code carries EACCES as its
    // system error.
    void OpenCommPort() override { throw ECommError(commerr::kOpenFailed, EACCES); }

protected:
    // Any call other than the open is forwarded to the simulated board.
    CommPort& target() const override { return board_; }

private:
    // mutable because target() is const but must return a modifiable port.
    mutable SimulatedCommPort board_;
};

} // namespace

TEST(PortPermission, OnlyARefusedPermissionChangesTheOpenMessage)
{
    struct Case {
        uint8_t code;
        int error;
        const char* expected; // the whole message, or its first line
    };
    // Only kOpenFailed together with EACCES or EPERM switches to the permission text. Busy,
    // missing or zero errno keeps "Port already in use?", and a set-state failure with EACCES
    // keeps the plain first line.
    const Case cases[] = {
        {commerr::kOpenFailed, EBUSY, "Error opening comm port. Port already in use?"},
        {commerr::kOpenFailed, ENOENT, "Error opening comm port. Port already in use?"},
        {commerr::kOpenFailed, 0, "Error opening comm port. Port already in use?"},
        {commerr::kSetStateFailed, EACCES, "Error opening comm port."},
        {commerr::kOpenFailed, EACCES, "Error opening comm port.\nPermission denied: this user ("},
        {commerr::kOpenFailed, EPERM, "Error opening comm port.\nPermission denied: this user ("},
    };
    for (const Case& c : cases) {
        const QString text = OpenPortFailureMessage(ECommError(c.code, c.error), QStringLiteral("ttyUSB7"));
        const QString expected = QString::fromUtf8(c.expected);
        // Permission texts are checked by their start and the device path, built from ttyUSB7 as
        // /dev/ttyUSB7, because the rest depends on the device's group.
        if (expected.contains(QLatin1String("Permission")))
            EXPECT_TRUE(text.startsWith(expected) && text.contains(QLatin1String(" may not open /dev/ttyUSB7.")))
                << text.toStdString();
        else
            EXPECT_EQ(text, expected) << int(c.code) << " " << c.error;
    }
}

TEST(PortPermission, AdviceFitsWhatTheUserCanDo)
{
    struct Case {
        const char* what;
        DeviceAccess access;
        std::vector<const char*> says;
        std::vector<const char*> saysNot;
    };
    // The flags are, in order: the group has read and write access, the user is listed as a member
    // in the group database, and the membership is active in the current login.
    const auto device = [](QString group, bool rw, bool inDatabase, bool now) {
        return DeviceAccess{QStringLiteral("/dev/ttyUSB0"), std::move(group), QStringLiteral("tech"), rw, inDatabase, now};
    };
    // Advice follows the case. A user who is not a member gets the usermod line for the device's
    // own group. A user listed but not yet active is told to log in again. Anyone who is already a
    // member, or a device whose group lacks read-write access or has no group, is sent to an
    // administrator.
    const std::vector<Case> cases = {
        {"not a member", device("dialout", true, false, false),
         {"this user (tech) may not open /dev/ttyUSB0.", "group \"dialout\"", "sudo usermod -aG dialout tech",
          "log out and log in again"},
         {"administrator"}},
        {"the device's own group, uucp", device("uucp", true, false, false),
         {"group \"uucp\"", "sudo usermod -aG uucp tech"}, {"dialout"}},
        {"made a member after logging in", device("dialout", true, true, false),
         {"group \"dialout\"", "next login", "log out and log in again"}, {"usermod"}},
        {"member and still refused", device("dialout", true, true, true),
         {"is a member of it", "administrator"}, {"usermod"}},
        {"group may not read and write", device("dialout", false, false, false),
         {"no group read and write access", "administrator", "udev"}, {"usermod"}},
        {"owned by root's group", device(QString(), true, false, false),
         {"no group read and write access", "administrator"}, {"usermod"}},
    };
    for (const Case& c : cases) {
        const QString text = PermissionDeniedText(c.access);
        for (const char* s : c.says)
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << c.what << ": missing '" << s << "' in\n" << text.toStdString();
        for (const char* s : c.saysNot)
            EXPECT_FALSE(text.contains(QString::fromUtf8(s))) << c.what << ": unexpected '" << s << "' in\n" << text.toStdString();
    }
}

TEST(PortPermission, DevicePathOfAPortName)
{
    // A bare port name gets the /dev/ prefix; a path already starting with / is kept as given.
    EXPECT_EQ(PortDevicePath(QStringLiteral("ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(PortDevicePath(QStringLiteral("/dev/serial/by-id/usb-x")), QStringLiteral("/dev/serial/by-id/usb-x"));
}

// The operations' own open, on a port that refuses: the message names the
// group the device really has.
TEST(PortPermission, OpeningARefusingPortNamesTheDevicesGroup)
{
    QTemporaryDir dir;
    // A plain file in a temporary folder stands in for the device node, so the group and
    // permissions can be set without real hardware.
    const QString node = dir.filePath(QStringLiteral("ttyFAKE0"));
    {
        QFile f(node);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // As root, give the node the group serial adapters have on Debian; any
    // other user's own file has that user's group.
    if (::getuid() == 0) {
        const group* dialout = ::getgrnam("dialout");
        if (!dialout)
            GTEST_SKIP() << "no group dialout on this system";
        ASSERT_EQ(::chown(QFile::encodeName(node).constData(), uid_t(-1), dialout->gr_gid), 0);
    }
    // Mode 0660 gives the group read and write, so the message doesn't fall into the branch for a
    // group without access.
    ASSERT_TRUE(QFile::setPermissions(node, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
    const QString group = QFileInfo(node).group();
    ASSERT_FALSE(group.isEmpty());

    RefusingPort port;
    FrameLink frames(port);
    frames.SetSelectedPort(node);
    QStringList messages;
    FrameProgrammerLink link(frames, [&](const QString& text) { messages << text; });
    // The open fails through RefusingPort, and the link reports the refusal through the callback,
    // not by returning a message.
    EXPECT_FALSE(link.OpenSelectedPort());
    EXPECT_FALSE(link.Connected());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Error opening comm port.\nPermission denied:")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(node));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("group \"%1\"").arg(group))) << messages[0].toStdString();
    // The usermod advice for root is expected only when root is not already listed in the group
    // database.
    if (::getuid() == 0 && !LookUpDeviceAccess(node).memberInDatabase) {
        EXPECT_TRUE(messages[0].contains(QStringLiteral("sudo usermod -aG dialout root"))) << messages[0].toStdString();
    }
}

// Every operation on a refused port says why, once, before the board
// message; Read and Verify, which look for the board before they open the
// port for the user, too. The start-up probe stays silent about it.
TEST(PortPermission, EveryOperationTellsTheRefusalOnce)
{
    struct Case {
        const char* what;
        std::function<void(PagerOperations&, DeviceTests&)> run;
        bool boardMessage;
    };
    // Every case expects the permission message first. The operations in PagerOperations then also
    // report the silent board; the vibrator test reports only the refusal.
    const Case cases[] = {
        {"Read", [](PagerOperations& ops, DeviceTests&) { ops.Read(); }, true},
        {"Write", [](PagerOperations& ops, DeviceTests&) { ops.Write(); }, true},
        {"Verify", [](PagerOperations& ops, DeviceTests&) { ops.Verify(); }, true},
        {"production", [](PagerOperations& ops, DeviceTests&) { ops.ProgramWithSerial(QStringLiteral("948GH3d0012A")); }, true},
        {"vibrator test", [](PagerOperations&, DeviceTests& t) { t.VibratorTest(DeviceTests::kVibratorOnTag); }, false},
    };
    for (const Case& c : cases) {
        // Each case builds its own port, clock, link and view, so messages are counted for that
        // operation alone.
        QTemporaryDir dir;
        RefusingPort port;
        FastForwardClock clock{1};
        FrameLink frames(port, &clock);
        frames.SetSelectedPort(QStringLiteral("ttyUSB3"));
        RecordingOperationView view;
        view.startupFolder = dir.path();
        FrameProgrammerLink link(frames, [&view](const QString& text) { view.ShowMessage(text); });
        Session session;
        session.image() = FactoryImage();
        PagerOperations ops(link, view, session);
        DeviceTests tests(link, view);
        c.run(ops, tests);

        // Two messages for operations, one for the vibrator test. A duplicated permission message
        // would break this count.
        ASSERT_EQ(view.messages.size(), c.boardMessage ? 2 : 1) << c.what << ": " << view.messages.join("|").toStdString();
        EXPECT_TRUE(view.messages[0].startsWith(QStringLiteral("Error opening comm port.\nPermission denied:")))
            << c.what << ": " << view.messages[0].toStdString();
        EXPECT_TRUE(view.messages[0].contains(QStringLiteral("/dev/ttyUSB3"))) << c.what;
        if (c.boardMessage)
            EXPECT_EQ(view.messages[1], optext::kSilentBoard) << c.what;
    }

    // The start-up probe tries two refusing ports and must show no permission text for either.
    RefusingPort port;
    FastForwardClock clock{1};
    FrameLink frames(port, &clock);
    RecordingOperationView view;
    FrameProgrammerLink link(frames, [&view](const QString& text) { view.ShowMessage(text); });
    DeviceTests tests(link, view);
    tests.StartupProbe({QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")});
    for (const QString& m : view.messages)
        EXPECT_FALSE(m.contains(QStringLiteral("Permission denied"))) << m.toStdString();
}
