#pragma once
// A second own-stock view of the catalogue, with its own pages and tabs. Its `category` array
// is laid out like the catalogue's (one record per category, one per item).
#include <cstdint>
#include <string>
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

class InvenntroyHnadler : public engine::Component {
public:
    static constexpr const char* kTypeName = "InvenntroyHnadler";
    static constexpr float kShowDelay = 0.2f;  ///< Game seconds from labelling to showing.

    /// One item's tile and count.
    struct SubCategories {
        static constexpr const char* kTypeName = "InvenntroyHnadler.SubCategories";
        engine::Ref<engine::Object> SubCategroy;  ///< Its tile in the view built last.
        int32_t qunatity = 0;                     ///< The stored stock count, as last shown.
        static void reflect(engine::Reflect<SubCategories>& r);
    };
    /// One category's name and items.
    struct Categories {
        static constexpr const char* kTypeName = "InvenntroyHnadler.Categories";
        std::string name;  ///< Copied from the catalogue.
        std::vector<SubCategories> subcategory;
        static void reflect(engine::Reflect<Categories>& r);
    };

    static inline engine::Ref<InvenntroyHnadler> instance;  ///< Set when it wakes.
    engine::Ref<engine::Object> CategorieParent;            ///< Child c: the page of category c.
    std::vector<Categories> category;
    std::vector<engine::Ref<engine::Object>> Buttons;  ///< Category tabs, child 0 the label.

    void SetInventroy();   ///< Labels the tabs, then shows the view 0.2 s later.
    void ShowInventroy();  ///< Rebuilds the view from the catalogue and the stored stock.
    void SubCategroySelected(int index);  ///< Shows page `index` and hides the others.

    void awake();
    static void reflect(engine::Reflect<InvenntroyHnadler>& r);
};
