// The list of owned texts in which file names travel to lists and menus.
#include <algorithm>
#include <utility>

#include "console/text.h"

namespace console {

NameList& name_list_append(NameList& list, std::string text) {
    list.texts.push_back(std::move(text));
    return list;
}

std::int32_t name_list_count(const NameList& list) {
    return static_cast<std::int32_t>(list.texts.size());
}

// The texts change places; the list keeps its length and items.
NameList& name_list_sort(NameList& list, TextCompare compare) {
    std::sort(list.texts.begin(), list.texts.end(),
              [compare](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
    return list;
}

}  // namespace console
