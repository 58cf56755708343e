// The battery gauge levels that pagers with an old stamp are given.

#include "Battery.h"
#include "FactoryImage.h"
#include "ImageLayout.h"

#include <gtest/gtest.h>

using namespace nq;

// Stamps 2.18, 1.99, 0.00, 0.99 and 0xFF.0xFF are upgraded, while 2.19, 2.46 and 3.00 are not. The
// three levels start at 1, 2 and 3 so that a change shows, and on upgrade become 199, 216 and 224.
TEST(BatteryGaugeUpgrade, StampsBefore219AndUnstampedPagersGetTheNewLevels)
{
    struct Case {
        uint8_t major, minor;
        bool upgraded;
    };
    for (const Case c : {Case{0x02, 0x18, true}, Case{0x02, 0x19, false}, Case{0x02, 0x46, false},
                         Case{0x01, 0x99, true}, Case{0x03, 0x00, false}, Case{0x00, 0x00, true},
                         Case{0x00, 0x99, true}, Case{0xFF, 0xFF, true}}) {
        PagerImage im = FactoryImage();
        im.setByte(layout::kBatteryGaugeCopy, 9);
        im.setByte(layout::kBatteryGaugeLow, 1);
        im.setByte(layout::kBatteryGaugeMedium, 2);
        im.setByte(layout::kBatteryGaugeHigh, 3);
        EXPECT_EQ(UpgradeBatteryGaugeForStamp(im, c.major, c.minor), c.upgraded) << int(c.major) << "." << int(c.minor);
        EXPECT_EQ(im.byte(layout::kBatteryGaugeLow), c.upgraded ? 199 : 1);
        EXPECT_EQ(im.byte(layout::kBatteryGaugeMedium), c.upgraded ? 216 : 2);
        EXPECT_EQ(im.byte(layout::kBatteryGaugeHigh), c.upgraded ? 224 : 3);
        EXPECT_EQ(im.byte(layout::kBatteryGaugeCopy), 9); // the copy is the firmware's business
    }
}
