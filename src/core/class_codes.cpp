// The digit classes of a draw and the type codes made of them (the indicators.h queries by family).
#include "draw_shape.h"
#include "indicators.h"

#include <algorithm>
#include <array>

namespace ternivo {

using draw_shape::class_of_digit;
using draw_shape::window_at;

int position_class(const history& draws, std::size_t index, class_family family, int position) {
    // The class of one digit position (1 = hundreds) of the draw at index, in the given family.
    return class_of_digit(window_at(draws, index), family, position);
}

int class_count(const history& draws, std::size_t index, class_family family, int cls) {
    // Counts the three positions whose class equals cls, giving 0 to 3.
    int n = 0;
    for (int p = 1; p <= 3; ++p)
        n += position_class(draws, index, family, p) == cls;
    return n;
}

int group_type_code_of(int class_b, int class_s, int class_g) {
    // Each pattern writes the counts of classes 1, 2 and 3 as three decimal digits; its place in
    // the list plus one is the code. Classes 1, 3, 3 give counts 1, 0, 2, key 102, fifth place,
    // code 5.
    static constexpr std::array<int, 10> patterns = {3, 12, 21, 30, 102, 111, 120, 201, 210, 300};
    int n[4] = {0, 0, 0, 0};
    for (const int c : {class_b, class_s, class_g})
        if (c >= 1 && c <= 3) ++n[c];
    const int key = 100 * n[1] + 10 * n[2] + n[3];
    const auto it = std::find(patterns.begin(), patterns.end(), key);
    return it == patterns.end() ? 0 : static_cast<int>(it - patterns.begin()) + 1;
}

int single_type_code_of(int class_b, int class_s, int class_g) {
    // The classes read as a base-3 number, hundreds first: 1,1,1 gives 1, 3,3,3 gives 27, and
    // 2,1,3 gives 9 + 0 + 3 = 12.
    return 9 * (class_b - 1) + 3 * (class_s - 1) + class_g;
}

int group_type_code(const history& draws, std::size_t index, class_family family) {
    return group_type_code_of(position_class(draws, index, family, 1),
                              position_class(draws, index, family, 2),
                              position_class(draws, index, family, 3));
}

int single_type_code(const history& draws, std::size_t index, class_family family) {
    return single_type_code_of(position_class(draws, index, family, 1),
                               position_class(draws, index, family, 2),
                               position_class(draws, index, family, 3));
}

} // namespace ternivo
