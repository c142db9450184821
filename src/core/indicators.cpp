#include "indicators.h"
#include "draw_shape.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace ternivo {

namespace {

using namespace draw_shape;

// --- row-local indicators: a function of a row and the two rows before it, computed where it is
// asked for (cheaper than a cache look-up), row by row or as a whole column in one loop. A whole
// column of one of the row's digits alone is read off its values by drawn number.

using row_fn = std::int32_t (*)(std::span<const draw_row> rows, std::size_t i);
using fill_rows_fn = void (*)(std::span<const draw_row> rows, std::size_t from, std::size_t to,
                              std::int32_t* out);
using fill_replaced_fn = void (*)(std::span<const draw_row> replacements, const draw_row* prev,
                                  const draw_row* prev2, std::int32_t* out);

struct row_local_fns {
    row_fn one;
    fill_rows_fn rows;         ///< out[i - from] for rows from..to-1
    fill_replaced_fn replaced; ///< out[j] for replacements[j] after prev2, prev (none: the first row)
    /// Reads only the row's own three digits: a whole column is then read off a table of values by
    /// drawn number over the table's compact column of numbers.
    bool of_number;
};

template <class F> std::int32_t one_row(std::span<const draw_row> rows, std::size_t i) {
    return F{}(row_window{rows[i], rows[back1(i)], rows[back2(i)]});
}

template <class F>
void fill_rows(std::span<const draw_row> rows, std::size_t from, std::size_t to, std::int32_t* out) {
    std::size_t i = from;
    for (; i < to && i < 2; ++i)
        out[i - from] = F{}(row_window{rows[i], rows[back1(i)], rows[back2(i)]});
    for (; i < to; ++i)
        out[i - from] = F{}(row_window{rows[i], rows[i - 1], rows[i - 2]});
}

template <class F>
void fill_replaced(std::span<const draw_row> replacements, const draw_row* prev, const draw_row* prev2,
                   std::int32_t* out) {
    const F f{};
    if (!prev) {
        for (std::size_t j = 0; j < replacements.size(); ++j)
            out[j] = f(row_window{replacements[j], replacements[j], replacements[j]});
        return;
    }
    for (std::size_t j = 0; j < replacements.size(); ++j)
        out[j] = f(row_window{replacements[j], *prev, *prev2});
}

template <class F, bool OfNumber = false>
inline constexpr row_local_fns row_local_of{&one_row<F>, &fill_rows<F>, &fill_replaced<F>, OfNumber};

template <class F> constexpr const row_local_fns* row_local(F) {
    return &row_local_of<F>;
}
/// A row-local indicator of the row's own digits alone.
template <class F> constexpr const row_local_fns* of_number(F) {
    return &row_local_of<F, true>;
}

/// Families whose class of a digit depends on the digit alone.
constexpr bool classes_of_digit_alone(class_family f) {
    return f == class_family::dzx || f == class_family::l012;
}

template <class_family F, int P> struct position_class_fn {
    std::int32_t operator()(const row_window& w) const { return class_of_digit(w, F, P); }
};
template <class_family F, int C> struct class_count_fn {
    std::int32_t operator()(const row_window& w) const {
        return (class_of_digit(w, F, 1) == C) + (class_of_digit(w, F, 2) == C) +
               (class_of_digit(w, F, 3) == C);
    }
};
template <class_family F> struct group_type_fn {
    std::int32_t operator()(const row_window& w) const {
        return group_type_code_of(class_of_digit(w, F, 1), class_of_digit(w, F, 2), class_of_digit(w, F, 3));
    }
};
template <class_family F> struct single_type_fn {
    std::int32_t operator()(const row_window& w) const {
        return single_type_code_of(class_of_digit(w, F, 1), class_of_digit(w, F, 2), class_of_digit(w, F, 3));
    }
};
struct test_fn {
    // Outside an analysis (which hands its series to the formula engine) `test` has no values.
    std::int32_t operator()(const row_window&) const { return 0; }
};

// --- indicators that read further back: computed from row i (held in `cur`, which may stand in for
// the table's row i) and the table's rows before it.

using history_fn = std::int32_t (*)(const history&, std::size_t, const draw_row&);

std::int32_t omission_before(const history& t, key_ref series, std::size_t end, std::int32_t v,
                             bool* worth_keeping = nullptr);

std::int32_t dxylhz(const history& t, std::size_t i, const draw_row& cur) {
    // `bai`, `shi` and `ge` are bases 1, 2 and 3.
    return omission_before(t, {1, derivation::value}, i, cur.bai()) +
           omission_before(t, {2, derivation::value}, i, cur.shi()) +
           omission_before(t, {3, derivation::value}, i, cur.ge());
}

std::int32_t zxylhz(const history& t, std::size_t i, const draw_row& cur) {
    int total = 0;
    for (const int d : {cur.bai(), cur.shi(), cur.ge()}) {
        std::size_t j = i;
        while (j > 0) {
            const draw_row& p = t.row(--j);
            if (p.bai() == d || p.shi() == d || p.ge() == d) break;
            ++total;
        }
    }
    return total;
}

#define DIGITS(expr)                                                                                         \
    of_number([](const row_window& w) -> std::int32_t {                                                      \
        const d3 d = digits(w.cur);                                                                          \
        return (expr);                                                                                       \
    })

struct simple_def {
    std::string_view key;
    const row_local_fns* row_local = nullptr;
    history_fn history = nullptr;
};

// The indicators of the draw itself, in catalogue order (`bai`, `shi`, `ge` are bases 1, 2, 3).
const simple_def simple_defs[] = {
    {"hm", DIGITS(100 * d.b + 10 * d.s + d.g)},
    {"bai", DIGITS(d.b)},
    {"shi", DIGITS(d.s)},
    {"ge", DIGITS(d.g)},
    {"zdm", DIGITS(zdm(d))},
    {"zxm", DIGITS(zxm(d))},
    {"zjm", DIGITS(zjm(d))},
    {"kd", DIGITS(zdm(d) - zxm(d))},
    {"aver", DIGITS((d.b + d.s + d.g + 1) / 3)},
    {"ac", DIGITS(ac(d))},
    {"id", DIGITS(std::abs(std::abs(d.b - d.s) - std::abs(d.s - d.g)))},
    {"lhgs", DIGITS(lhgs(d))},
    {"ycz", row_local([](const row_window& w) -> std::int32_t { return ycz(w); })},
    {"pd", row_local([](const row_window& w) -> std::int32_t { return pd(w); })},
    {"sd", DIGITS(sd(d))},
    {"mj", DIGITS(std::max({d.b + (9 - d.g), std::abs(d.b - d.s), std::abs(d.s - d.g)}))},
    {"baishicz", DIGITS(std::abs(d.b - d.s))},
    {"baigecz", DIGITS(std::abs(d.b - d.g))},
    {"shigecz", DIGITS(std::abs(d.s - d.g))},
    {"hz", DIGITS(d.b + d.s + d.g)},
    {"hw", DIGITS((d.b + d.s + d.g) % 10)},
    {"baishihe", DIGITS(d.b + d.s)},
    {"baigehe", DIGITS(d.b + d.g)},
    {"shigehe", DIGITS(d.s + d.g)},
    {"jshe", DIGITS(sum_where(d, is_odd))},
    {"oshe", DIGITS(sum_where(d, [](int x) { return !is_odd(x); }))},
    {"zshe", DIGITS(sum_where(d, is_prime_digit))},
    {"hshe", DIGITS(sum_where(d, [](int x) { return !is_prime_digit(x); }))},
    {"dzxqdshe", DIGITS(sum_where(d, [](int x) { return in_class(x, 7, 9); }))},
    {"dzxqzshe", DIGITS(sum_where(d, [](int x) { return in_class(x, 3, 6); }))},
    {"dzxqxshe", DIGITS(sum_where(d, [](int x) { return in_class(x, 0, 2); }))},
    {"dxqdshe", DIGITS(sum_where(d, [](int x) { return in_class(x, 5, 9); }))},
    {"dxqxshe", DIGITS(sum_where(d, [](int x) { return in_class(x, 0, 4); }))},
    {"0lhe", DIGITS(sum_where(d, [](int x) { return x % 3 == 0; }))},
    {"1lhe", DIGITS(sum_where(d, [](int x) { return x % 3 == 1; }))},
    {"2lhe", DIGITS(sum_where(d, [](int x) { return x % 3 == 2; }))},
    {"c3yshe", DIGITS(d.b % 3 + d.s % 3 + d.g % 3)},
    {"c4yshe", DIGITS(d.b % 4 + d.s % 4 + d.g % 4)},
    {"c5yshe", DIGITS(d.b % 5 + d.s % 5 + d.g % 5)},
    {"wjhe", DIGITS(d.b + 2 * d.s + 3 * d.g)},
    {"fwjhe", DIGITS(3 * d.b + 2 * d.s + d.g)},
    {"jwhe", DIGITS(d.b* d.s % 10 + d.b * d.g % 10 + d.s * d.g % 10)},
    {"zdmzjmhe", DIGITS(zdm(d) + zjm(d))},
    {"zdmzxmhe", DIGITS(zdm(d) + zxm(d))},
    {"zjmzxmhe", DIGITS(zjm(d) + zxm(d))},
    {"dxylhz", nullptr, dxylhz},
    {"zxylhz", nullptr, zxylhz},
};

#undef DIGITS

struct base_def {
    std::string key;
    const row_local_fns* row_local; ///< set for row-local indicators
    history_fn history;             ///< set for the others
    bool derivable;                 ///< takes the suffixes yl, zf, ylzf in value_of
};

/// The derivations of a base: value, omission, amplitude and omission amplitude.
constexpr std::size_t derivation_count = 4;

struct key_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// A base's value for each drawn number 0..999, worked out on first use.
struct by_number {
    std::once_flag made;
    std::array<std::int32_t, 1000> values;
};

struct registry {
    std::vector<base_def> bases;
    std::unordered_map<std::string, std::uint16_t, key_hash, std::equal_to<>> by_key;
    std::uint16_t hz = 0;
    /// Per series (see series_index): its row-local functions when it is computed in place.
    std::vector<const row_local_fns*> in_place;
    /// Per base of the row's digits alone (null for the others): its value for each drawn number.
    std::vector<std::unique_ptr<by_number>> by_numbers;

    registry() {
        for (const auto& s : simple_defs)
            add({std::string(s.key), s.row_local, s.history, true});
        add_family<class_family::lgc>();
        add_family<class_family::fgz>();
        add_family<class_family::lwr>();
        add_family<class_family::dzx>();
        add_family<class_family::l012>();
        add({"test", &row_local_of<test_fn>, nullptr, false});
        hz = by_key.at("hz");
        // The value and the amplitude of a row-local indicator; its omissions are cached.
        static_assert(static_cast<int>(derivation::omission) == 1 &&
                      static_cast<int>(derivation::amplitude) == 2);
        for (const base_def& def : bases) {
            in_place.insert(in_place.end(), {def.row_local, nullptr, def.row_local, nullptr});
            by_numbers.push_back(def.row_local && def.row_local->of_number ? std::make_unique<by_number>()
                                                                           : nullptr);
        }
        // Every series (a base and its three derivations) needs a slot of the table's value cache.
        assert(bases.size() * derivation_count <= series_cache::capacity);
    }
    template <class_family F> void add_family() {
        constexpr bool N = classes_of_digit_alone(F);
        add({position_key(F, 1), &row_local_of<position_class_fn<F, 1>, N>, nullptr, true});
        add({position_key(F, 2), &row_local_of<position_class_fn<F, 2>, N>, nullptr, true});
        add({position_key(F, 3), &row_local_of<position_class_fn<F, 3>, N>, nullptr, true});
        add({std::string(info(F).count_keys[0]), &row_local_of<class_count_fn<F, 1>, N>, nullptr, true});
        add({std::string(info(F).count_keys[1]), &row_local_of<class_count_fn<F, 2>, N>, nullptr, true});
        add({std::string(info(F).count_keys[2]), &row_local_of<class_count_fn<F, 3>, N>, nullptr, true});
        add({group_type_key(F), &row_local_of<group_type_fn<F>, N>, nullptr, true});
        add({single_type_key(F), &row_local_of<single_type_fn<F>, N>, nullptr, true});
    }
    void add(base_def def) {
        by_key.emplace(def.key, static_cast<std::uint16_t>(bases.size()));
        bases.push_back(std::move(def));
    }
};

[[gnu::noinline]] const registry& make_registry() {
    static const registry r;
    return r;
}

/// The registry, built on first use; kept small so that every value look-up inlines it.
const registry& reg() {
    static const registry& r = make_registry();
    return r;
}

std::size_t series_index(key_ref k) {
    return static_cast<std::size_t>(k.base) * derivation_count + static_cast<std::size_t>(k.kind);
}

std::int32_t abs_diff(std::int32_t a, std::int32_t b) {
    const std::int64_t d = static_cast<std::int64_t>(a) - b;
    return static_cast<std::int32_t>(d < 0 ? -d : d);
}

/// Whether a series is computed where it is asked for instead of cached: the value and the
/// amplitude of a row-local indicator.
const row_local_fns* computed_in_place(key_ref k) {
    return reg().in_place[series_index(k)];
}

std::int32_t in_place_value(const history& t, const row_local_fns& fns, key_ref k, std::size_t i) {
    const std::int32_t v = fns.one(t.rows(), i);
    if (k.kind == derivation::value) return v;
    return abs_diff(v, i > 0 ? fns.one(t.rows(), i - 1) : 0);
}

/// Rows strictly between row i and the latest earlier row where `series` has the same value;
/// all earlier rows when none has it.
std::int32_t scan_omission(const history& t, key_ref series, std::size_t i) {
    const std::int32_t v = value_at(t, series, i);
    std::int32_t count = 0;
    for (std::size_t j = i; j > 0;) {
        --j;
        if (value_at(t, series, j) == v) break;
        ++count;
    }
    return count;
}

/// Rows a look-up may add to a last-seen index at its newer end before it is cheaper to start over.
constexpr std::size_t index_advance_limit = 1024;

/// Omission of `v` at row `end` of a value series, the rows before `end` being the table's: from
/// the series' last-seen index, which takes in rows at its newer end up to `end` and at its older
/// end only until `v` is met. An index that ends one row after `end` answers too, so that the
/// omissions of a row and of the row before it (an omission amplitude) share one index.
/// `worth_keeping` tells whether the index had to leave rows it was used at, so that asking there
/// again would walk back again: the caller then keeps the value.
std::int32_t omission_before(const history& t, key_ref series, std::size_t end, std::int32_t v,
                             bool* worth_keeping) {
    const row_local_fns* in_place = computed_in_place(series);
    const auto value = [&](std::size_t row) {
        return in_place ? in_place->one(t.rows(), row) : value_at(t, series, row);
    };
    last_seen_index& index = t.cache().last_seen(series_index(series));
    std::size_t j = last_seen_index::none;
    if (end + 1 == index.end() && index.from() <= end) {
        j = index.latest(v);
        if (j == end) j = index.earlier(v);
    } else {
        if (end < index.end() || end - index.end() > index_advance_limit) {
            if (worth_keeping) *worth_keeping = !index.empty();
            index.reset(end);
        }
        while (index.end() < end)
            index.push_back(value(index.end()));
        j = index.latest(v);
    }
    if (j != last_seen_index::none) return static_cast<std::int32_t>(end - 1 - j);
    // No held row before `end` has the value: older rows are taken in until one has it.
    while (index.from() > 0) {
        const std::size_t older = index.from() - 1;
        const std::int32_t x = value(older);
        index.push_front(x);
        if (x == v) return static_cast<std::int32_t>(end - 1 - older);
    }
    return static_cast<std::int32_t>(end);
}

/// A series that is not computed in place, at row i. `keep` tells whether the value is worth
/// caching: an omission that its series' last-seen index gives in one look-up, and an omission
/// amplitude made of two such, are not, so that a query at the newest row stores nothing.
std::int32_t compute(const history& t, key_ref k, std::size_t i, bool& keep) {
    const key_ref plain{k.base, derivation::value};
    keep = true;
    switch (k.kind) {
    case derivation::value:
        return reg().bases[k.base].history(t, i, t.row(i));
    case derivation::omission:
        keep = false;
        return omission_before(t, plain, i, value_at(t, plain, i), &keep);
    case derivation::amplitude:
        return abs_diff(value_at(t, plain, i), i > 0 ? value_at(t, plain, i - 1) : 0);
    case derivation::omission_amplitude: {
        keep = false;
        const key_ref om{k.base, derivation::omission};
        return abs_diff(value_at(t, om, i), i > 0 ? value_at(t, om, i - 1) : 0);
    }
    }
    return 0;
}

/// Omissions of a whole value series in one pass: out[i] for every row of `values`.
void fill_omissions(std::span<const std::int32_t> values, std::int32_t* out) {
    if (values.empty()) return;
    // A plain loop rather than std::minmax_element, which the compiler does not vectorise.
    std::int32_t low = values[0], high = values[0];
    for (const std::int32_t v : values) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // Row + 1 of the latest row with each value so far, 0 for none yet.
    constexpr std::int64_t dense_limit = 1 << 16;
    if (static_cast<std::int64_t>(high) - low < dense_limit) {
        std::vector<std::uint32_t> latest(static_cast<std::size_t>(high - low) + 1, 0u);
        for (std::size_t i = 0; i < values.size(); ++i) {
            std::uint32_t& seen = latest[static_cast<std::size_t>(values[i] - low)];
            out[i] = static_cast<std::int32_t>(seen == 0 ? i : i - seen);
            seen = static_cast<std::uint32_t>(i + 1);
        }
        return;
    }
    std::unordered_map<std::int32_t, std::size_t> latest;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto [it, first] = latest.try_emplace(values[i], i + 1);
        out[i] = static_cast<std::int32_t>(first ? i : i - it->second);
        it->second = i + 1;
    }
}

/// |values[i] - values[i - 1]| (the first row's previous value being 0) for rows from..end-1.
void fill_amplitudes(std::span<const std::int32_t> values, std::size_t from, std::int32_t* out) {
    for (std::size_t i = from; i < values.size(); ++i)
        out[i] = abs_diff(values[i], i > 0 ? values[i - 1] : 0);
}

/// The values of a base of the row's digits alone by drawn number, from its own row function
/// applied to a row holding each number.
const std::array<std::int32_t, 1000>& values_by_number(std::uint16_t base) {
    by_number& table = *reg().by_numbers[base];
    std::call_once(table.made, [&] {
        const row_local_fns& fns = *reg().bases[base].row_local;
        draw_row row;
        for (int n = 0; n < 1000; ++n) {
            row[field::bai] = n / 100;
            row[field::shi] = n / 10 % 10;
            row[field::ge] = n % 10;
            table.values[static_cast<std::size_t>(n)] = fns.one(std::span(&row, 1), 0);
        }
    });
    return table.values;
}

/// Rows from..n-1 of the value column of a base of the row's digits alone, read off its values by
/// drawn number: two bytes a row instead of the whole row.
void fill_by_number(const history& t, std::uint16_t base, std::size_t from, std::int32_t* out) {
    const std::array<std::int32_t, 1000>& values = values_by_number(base);
    const std::span<const std::uint16_t> numbers = t.numbers();
    for (std::size_t i = from; i < numbers.size(); ++i) {
        const std::uint16_t n = numbers[i];
        out[i] = n < values.size() ? values[n] : reg().bases[base].row_local->one(t.rows(), i);
    }
}

/// Rows from..n-1 of a series' column (out holds n rows; rows before `from` are already there).
void fill_column(const history& t, key_ref k, std::size_t from, std::int32_t* out) {
    const base_def& def = reg().bases[k.base];
    const key_ref plain{k.base, derivation::value};
    switch (k.kind) {
    case derivation::value:
        if (def.row_local && def.row_local->of_number) {
            fill_by_number(t, k.base, from, out);
            return;
        }
        if (def.row_local) {
            def.row_local->rows(t.rows(), from, t.row_count(), out + from);
            return;
        }
        break;
    case derivation::omission:
        fill_omissions(series_column(t, plain), out);
        return;
    case derivation::amplitude:
        fill_amplitudes(series_column(t, plain), from, out);
        return;
    case derivation::omission_amplitude:
        fill_amplitudes(series_column(t, {k.base, derivation::omission}), from, out);
        return;
    }
    for (std::size_t i = from; i < t.row_count(); ++i)
        out[i] = value_at(t, k, i);
}

} // namespace

std::optional<std::uint16_t> resolve_base(std::string_view key) {
    const auto& r = reg();
    const auto it = r.by_key.find(key);
    if (it == r.by_key.end()) return std::nullopt;
    return it->second;
}

std::optional<key_ref> resolve_key(std::string_view key) {
    if (const auto base = resolve_base(key)) return key_ref{*base, derivation::value};
    static constexpr std::pair<std::string_view, derivation> suffixes[] = {
        {"ylzf", derivation::omission_amplitude},
        {"yl", derivation::omission},
        {"zf", derivation::amplitude}};
    for (const auto& [suffix, kind] : suffixes) {
        if (key.size() > suffix.size() && key.ends_with(suffix)) {
            const auto base = resolve_base(key.substr(0, key.size() - suffix.size()));
            if (base && reg().bases[*base].derivable) return key_ref{*base, kind};
        }
    }
    return std::nullopt;
}

key_ref resolve_key_or_sum(std::string_view key) {
    if (const auto k = resolve_key(key)) return *k;
    return key_ref{reg().hz, derivation::value};
}

std::string_view base_key(std::uint16_t base) {
    return reg().bases[base].key;
}
std::size_t base_indicator_count() {
    return reg().bases.size();
}

std::int32_t value_at(const history& t, key_ref k, std::size_t i) {
    if (const row_local_fns* fns = computed_in_place(k)) return in_place_value(t, *fns, k, i);
    const std::size_t s = series_index(k);
    const std::int32_t cached = t.cache().get(s, i);
    if (cached != series_cache::unknown) return cached;
    bool keep = true;
    const std::int32_t v = compute(t, k, i, keep);
    if (keep) t.cache().set(s, i, v);
    return v;
}

std::span<const std::int32_t> series_column(const history& t, key_ref k) {
    series_cache& cache = t.cache();
    const std::size_t s = series_index(k), n = t.row_count();
    std::vector<std::int32_t>& column = cache.column(s);
    const std::size_t held = cache.column_rows(s);
    if (held < n) {
        column.resize(n);
        fill_column(t, k, held, column.data());
        cache.set_column_rows(s, n);
    }
    return {column.data(), n};
}

std::vector<std::int32_t> series_copy(const history& t, key_ref k) {
    series_cache& cache = t.cache();
    const std::size_t s = series_index(k), n = t.row_count();
    if (cache.column_rows(s) >= n) {
        const std::vector<std::int32_t>& column = cache.column(s);
        return {column.begin(), column.begin() + static_cast<std::ptrdiff_t>(n)};
    }
    std::vector<std::int32_t> values(n);
    fill_column(t, k, 0, values.data());
    return values;
}

void values_if_replaced(const history& t, key_ref k, std::size_t index,
                        std::span<const draw_row> replacements, std::int32_t* out) {
    assert(index <= t.row_count());
    const base_def& def = reg().bases[k.base];
    const key_ref plain{k.base, derivation::value};
    // The value of the base itself on the replaced row.
    const auto base_values = [&](std::int32_t* values) {
        if (def.row_local) {
            const draw_row* prev = index > 0 ? &t.row(index - 1) : nullptr;
            const draw_row* prev2 = index > 1 ? &t.row(index - 2) : prev;
            def.row_local->replaced(replacements, prev, prev2, values);
            return;
        }
        for (std::size_t j = 0; j < replacements.size(); ++j)
            values[j] = def.history(t, index, replacements[j]);
    };
    const auto previous = [&](key_ref series) { return index > 0 ? value_at(t, series, index - 1) : 0; };
    base_values(out);
    switch (k.kind) {
    case derivation::value:
        return;
    case derivation::amplitude: {
        const std::int32_t before = previous(plain);
        for (std::size_t j = 0; j < replacements.size(); ++j)
            out[j] = abs_diff(out[j], before);
        return;
    }
    case derivation::omission:
    case derivation::omission_amplitude:
        for (std::size_t j = 0; j < replacements.size(); ++j)
            out[j] = omission_before(t, plain, index, out[j]);
        if (k.kind == derivation::omission) return;
        const std::int32_t before = previous({k.base, derivation::omission});
        for (std::size_t j = 0; j < replacements.size(); ++j)
            out[j] = abs_diff(out[j], before);
        return;
    }
}

std::int32_t omission_over(const history& t, key_ref series, std::size_t i) {
    if (series.kind == derivation::value) return value_at(t, {series.base, derivation::omission}, i);
    return scan_omission(t, series, i);
}

std::int32_t amplitude_over(const history& t, key_ref series, std::size_t i) {
    if (series.kind == derivation::value) return value_at(t, {series.base, derivation::amplitude}, i);
    return abs_diff(value_at(t, series, i), i > 0 ? value_at(t, series, i - 1) : 0);
}

std::int32_t omission_amplitude_over(const history& t, key_ref series, std::size_t i) {
    if (series.kind == derivation::value)
        return value_at(t, {series.base, derivation::omission_amplitude}, i);
    return abs_diff(omission_over(t, series, i), i > 0 ? omission_over(t, series, i - 1) : 0);
}

std::int32_t value_of(const history& draws, std::size_t index, std::string_view key) {
    return value_at(draws, resolve_key_or_sum(key), index);
}

} // namespace ternivo
