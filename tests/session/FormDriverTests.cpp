// The settings' control driver on the form without a window: a value typed
// into a box replaces what the box showed, as a user selects all and types.

#include "FormFixture.h"

#include "ImageLayout.h"

using namespace nq;

TEST(FormDriver, TypedTextReplacesWhatTheBoxShowed)
{
    struct Case {
        const char* edit;
        int offset;
        const char* typed;
        int stored;
        const char* shown;
    };
    // The delay box keeps its text on entering; the others empty themselves.
    for (const Case c : {Case{"edtDelay", layout::kResetDelay, "2.5", 5, "2.5"},
                         Case{"edtDelay", layout::kResetDelay, "9", 18, "9.0"},
                         Case{"edtSquelch", layout::kCarrierOffDelay, "9", 9, "9"},
                         Case{"edtRFDelay", layout::kRfDelay, "9", 9, "9"}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.edit), QLatin1String(c.typed)).toStdString());
        SettingsForm s;
        s.PrepareForEditing();
        const EditOutcome out = s.controls().EnterText(QLatin1String(c.edit), QLatin1String(c.typed));
        EXPECT_TRUE(out.done);
        EXPECT_TRUE(out.messages.isEmpty()) << out.messages.join(u'|').toStdString();
        EXPECT_EQ(s.image().byte(c.offset), c.stored);
        EXPECT_EQ(s.controls().State(QLatin1String(c.edit)).text, QLatin1String(c.shown));
    }
}
