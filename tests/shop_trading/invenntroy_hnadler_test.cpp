// The second stock view: tabs labelled at once, tiles filled 0.2 s later from the catalogue and
// the stored counts, pages switched by its tabs.
#include "shop_trading/invenntroy_hnadler.h"
#include "shop_panels_scene.h"
#include "tests/support/log_capture.h"

namespace shop_panels_test {
namespace {

// Drives the second stock view through its singleton and reads the result back from the label
// texts in the scene. A test stores counts or edits the view's records, calls the view, and looks
// up a tile by page, index and part. SetInventroy fills the tiles late, so frames must be run
// before they are read, while ShowInventroy fills them within the call.
struct Shelf : ShopPanels {
    static InvenntroyHnadler& shelf() { return *InvenntroyHnadler::instance; }
    static const std::string& tile(const char* page, int index, const char* part) {
        return text(std::string("Shelf/Pages/") + page + "/Tile" + std::to_string(index) + "/" +
                    part);
    }
    void run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame: 0.15 s gives 9 frames and 0.1 s
        // gives 6, even if the float product falls just short.
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i)
            frame();
    }
};

TEST_F(Shelf, TabsAreLabelledAtOnceAndTilesFilledAFifthOfASecondLater) {
    setStock(kFruit, kLemon, 4);
    setStock(kTools, kHammer, 2);
    shelf().SetInventroy();
    EXPECT_EQ(text("Shelf/Tabs/A/Label"), "Fruit");
    EXPECT_EQ(text("Shelf/Tabs/B/Label"), "Tools");
    // Nine frames make 0.15 s, still short of the delay; the six that follow bring it to 0.25 s,
    // just past it.
    run(0.15f);
    EXPECT_EQ(tile("A", 2, "Line"), "");
    run(0.1f);
    EXPECT_EQ(tile("A", 2, "Line"), "Quantity-4");
    EXPECT_EQ(tile("A", 2, "Name"), "Lemon");
    EXPECT_EQ(tile("A", 0, "Line"), "Quantity-0");
    EXPECT_EQ(tile("B", 0, "Line"), "Quantity-2");
    EXPECT_EQ(tile("B", 0, "Name"), "Hammer");
    EXPECT_EQ(shelf().category[kFruit].name, "Fruit");
    EXPECT_EQ(shelf().category[kFruit].subcategory[kLemon].qunatity, 4);
    EXPECT_EQ(shelf().category[kTools].subcategory[kHammer].SubCategroy.get(),
              &at("Shelf/Pages/B/Tile0"));

    shelf().SubCategroySelected(1);
    EXPECT_FALSE(shown("Shelf/Pages/A"));
    EXPECT_TRUE(shown("Shelf/Pages/B"));
}

TEST_F(Shelf, ARecordTheCatalogueLacksIsReportedAndTheRestShown) {
    // Index (1, 1) is now a second tool and (2, 0) lies in a third category, the two places the
    // log must name.
    shelf().category[kTools].subcategory.resize(2);  // the catalogue has one tool
    shelf().category.resize(3);                      // and two categories
    LogCapture log;
    shelf().ShowInventroy();
    EXPECT_EQ(tile("B", 0, "Name"), "Hammer");
    EXPECT_TRUE(log.has({"SHOP:", "Shelf", "(1, 1)"}));
    EXPECT_TRUE(log.has({"SHOP:", "Shelf", "(2, 0)"}));
}

}  // namespace
}  // namespace shop_panels_test
