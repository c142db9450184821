/*
 * Converts filter conditions to and from a fixed-size image of equal-size records whose field
 * offsets come from fc_layout. Building writes little-endian ints, -1/0 flags, value lists and GBK
 * custom texts into a zero-filled image. Reading goes through condition_image_reader, which
 * accepts the bytes in pieces of any size via feed(). It keeps only selected fields, the value
 * bytes and the custom texts of each record. finish() then checks the total size and rebuilds the
 * conditions. Saving writes the image atomically with ".fc" appended, and loading checks the file
 * size before streaming the file into the reader.
 */
#include "condition_file.h"

#include "core/text_values.h"

#include "core/error.h"
#include "core/paths.h"
#include "core/text_codec.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <optional>

namespace ternivo {

namespace {

using namespace fc_layout;

// True is written as -1. The reader takes any nonzero value as true.
constexpr std::int32_t true_flag = -1;

/// Read and write access to the fields of one record of an image.
class record_writer {
  public:
    // The writer points into `image`, so the image must stay alive and unresized while the writer
    // is used. The record index is not checked here.
    record_writer(std::string& image, std::size_t record) : m_base(image.data() + record * record_size) {}

    // Bytes go lowest first whatever the host order. Negatives are stored in two's complement
    // through the unsigned conversion.
    void put_int(std::size_t offset, std::int32_t value) {
        const auto u = static_cast<std::uint32_t>(value);
        for (int b = 0; b < 4; ++b)
            m_base[offset + b] = static_cast<char>((u >> (8 * b)) & 0xFF);
    }
    void put_flag(std::size_t offset, bool value) { put_int(offset, value ? true_flag : 0); }
    // The count comes first, then the values laid out consecutively from first_value.
    void put_values(std::span<const std::int32_t> values) {
        put_int(value_count, static_cast<std::int32_t>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            put_int(first_value + 4 * i, values[i]);
    }
    // No terminator is copied. The rest of the text room stays zero from the image's fill, which
    // get_text relies on to find the end.
    void put_text(std::string_view bytes) { std::memcpy(m_base + text, bytes.data(), bytes.size()); }
    void put_at_least(std::int32_t from) {
        std::memcpy(m_base + at_least_mark, at_least_mark_bytes.data(), at_least_mark_bytes.size());
        put_int(at_least, from);
    }

  private:
    char* m_base;
};

/// The fields of a record the reader keeps, each [from, to), laid end to end: those after the text,
/// the value count and what follows the values. The text is kept for custom records only.
struct kept_field {
    std::size_t from;
    std::size_t to;
};
// These three ranges are stored end to end in each record's fixed storage. Bytes outside them,
// apart from values and custom texts, are dropped by the reader.
constexpr kept_field kept_fields[] = {
    {custom_count, tolerance_limit + 4}, {value_count, first_value}, {at_least_mark, record_size}};
constexpr std::size_t fixed_size =
    (tolerance_limit + 4 - custom_count) + (first_value - value_count) + (record_size - at_least_mark);
// A full value list ends exactly where the at-least mark begins.
static_assert(first_value + 4 * value_list::capacity == at_least_mark);

/// Where the four bytes at `offset` of a record are in its kept fields.
constexpr std::size_t kept_offset(std::size_t offset) {
    std::size_t into = 0;
    for (const kept_field& f : kept_fields) {
        if (offset >= f.from && offset + 4 <= f.to) return into + (offset - f.from);
        into += f.to - f.from;
    }
    return std::size_t(-1);
}
// The tolerated flag fills the last four bytes of the fixed storage.
static_assert(kept_offset(tolerated) + 4 == fixed_size);

std::int32_t int_of(const char* bytes) {
    std::uint32_t u = 0;
    for (int b = 0; b < 4; ++b)
        u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[b])) << (8 * b);
    return static_cast<std::int32_t>(u);
}

/// How many values a record holds by its count field; none when the count is out of range.
std::size_t held_values(const char* fixed) {
    const std::int32_t n = int_of(fixed + kept_offset(value_count));
    // An out-of-range count keeps no value bytes. get_values then fails on the same count with a
    // record message.
    return n < 0 || n > value_list::capacity ? 0 : static_cast<std::size_t>(n);
}

/// The fields of one record as condition_image_reader keeps them.
class record_reader {
  public:
    record_reader(const char* fixed, const char* text, std::string_view values, std::size_t record)
        : m_fixed(fixed), m_text(text), m_values(values), m_record(record) {}

    std::int32_t get_int(std::size_t offset) const {
        assert(kept_offset(offset) < fixed_size);
        return int_of(m_fixed + kept_offset(offset));
    }
    bool get_flag(std::size_t offset) const { return get_int(offset) != 0; }
    /// The value from which on all are allowed, when the record bears the mark.
    std::optional<std::int32_t> get_at_least() const {
        if (std::string_view(m_fixed + kept_offset(at_least_mark), 4) != at_least_mark_bytes)
            return std::nullopt;
        // Without the four mark bytes the at-least value is ignored.
        return get_int(at_least);
    }
    std::vector<std::int32_t> get_values() const {
        const std::int32_t n = get_int(value_count);
        // The count is re-checked here so that corruption is reported with the record number. The
        // assertion ties the kept bytes to that count.
        if (n < 0 || n > value_list::capacity) fail("取值个数" + std::to_string(n) + "超出范围");
        assert(m_values.size() == 4 * static_cast<std::size_t>(n));
        std::vector<std::int32_t> values(static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = int_of(m_values.data() + 4 * i);
        return values;
    }
    std::string get_text() const {
        assert(m_text);
        const std::string_view room(m_text, text_room);
        // The text ends at the first zero byte, or fills the whole room when there is none.
        const std::size_t end = room.find('\0');
        try {
            return gbk_to_utf8(room.substr(0, end));
        } catch (const error& e) {
            // A decoding failure is re-raised as corruption of this record.
            fail(e.what());
        }
    }
    [[noreturn]] void fail(const std::string& why) const {
        throw error("过滤条件文件的第" + std::to_string(m_record) + "条记录已损坏：" + why);
    }

  private:
    const char* m_fixed;
    const char* m_text; ///< null but for custom records
    std::string_view m_values;
    std::size_t m_record;
};

} // namespace

// The image starts zero-filled, so fields never written read back as 0. A tolerance text that is
// not a whole number throws before anything else is written.
std::string build_condition_image(const filter_conditions& c) {
    std::string image(file_size, '\0');
    {
        record_writer r(image, global_tolerance);
        r.put_flag(enabled, c.tolerance_limit_enabled());
        r.put_int(tolerance_limit, whole_number_or_throw(c.tolerance_text(), "可容错个数"));
    }
    const auto table = standard_conditions();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const condition_state& s = c.condition(i);
        record_writer r(image, static_cast<std::size_t>(table[i].slot));
        r.put_flag(enabled, s.enabled);
        // A disabled standard condition writes only its zero flag. Its values, mark and tolerated
        // flag stay zero.
        if (!s.enabled) continue;
        r.put_values(s.values.values());
        if (s.at_least) r.put_at_least(*s.at_least);
        r.put_flag(tolerated, s.tolerated);
    }
    // The three digit sets are always written, ascending, with no flag.
    for (std::size_t p = 0; p < 3; ++p) {
        const std::vector<int> digits = c.digits()[p].digits();
        record_writer(image, first_digit_set + p)
            .put_values(std::vector<std::int32_t>(digits.begin(), digits.end()));
    }
    {
        record_writer r(image, custom_header);
        r.put_flag(enabled, c.custom_enabled());
        // The count is written even when custom conditions are off. Their records are filled only
        // when they are on.
        r.put_int(custom_count, static_cast<std::int32_t>(c.custom_conditions().size()));
    }
    if (c.custom_enabled()) {
        const auto& customs = c.custom_conditions();
        for (std::size_t j = 0; j < customs.size(); ++j) {
            const std::string bytes = utf8_to_gbk(customs[j].formula);
            // Keeping one byte of the room free leaves a zero terminator for get_text.
            if (bytes.size() > text_room - 1)
                throw error("自定义指标“" + customs[j].formula + "”超过200个字节（" +
                            std::to_string(bytes.size()) + "个），过滤条件文件中存不下，请缩短后再保存");
            record_writer r(image, first_custom + j);
            r.put_text(bytes);
            r.put_values(customs[j].values.values());
            r.put_flag(tolerated, customs[j].tolerated);
        }
    }
    return image;
}

namespace {

std::string wrong_size_message(std::uintmax_t size) {
    return "过滤条件文件的大小应为" + std::to_string(file_size) + "字节，这个文件有" + std::to_string(size) +
           "字节，不是过滤条件文件";
}

} // namespace

// Each record gets fixed storage and a string for its value bytes. Text room exists only for
// records from first_custom on.
condition_image_reader::condition_image_reader()
    : m_fixed(record_count * fixed_size, '\0'), m_texts((record_count - first_custom) * text_room, '\0'),
      m_values(record_count), m_value_bytes(record_count) {}

void condition_image_reader::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        // The record and the position inside it come from the running byte count. Pieces are split
        // at record ends, so each take() sees part of one record only.
        const std::uintmax_t record = m_size / record_size;
        if (record >= record_count) {
            // Bytes past the last record are only counted, so that finish() can report the real
            // size.
            m_size += bytes.size(); // too much: counted for the size check, not kept
            return;
        }
        const auto at = static_cast<std::size_t>(m_size % record_size);
        const std::size_t n = std::min(bytes.size(), record_size - at);
        take(static_cast<std::size_t>(record), at, bytes.substr(0, n));
        m_size += n;
        bytes.remove_prefix(n);
    }
}

void condition_image_reader::take(std::size_t record, std::size_t at, std::string_view bytes) {
    char* fixed = m_fixed.data() + record * fixed_size;
    const std::size_t end = at + bytes.size();
    // Copies what the piece holds of the record's bytes [from, to) to `into`.
    const auto copy = [&](std::size_t from, std::size_t to, char* into) {
        // Intersects the piece's span [at, end) with the field's range and copies only the
        // overlap.
        const std::size_t low = std::max(from, at), high = std::min(to, end);
        if (low < high) std::memcpy(into + (low - from), bytes.data() + (low - at), high - low);
    };
    std::size_t into = 0;
    for (const kept_field& f : kept_fields) {
        copy(f.from, f.to, fixed + into);
        into += f.to - f.from;
    }
    if (record >= first_custom)
        copy(text, text + text_room, m_texts.data() + (record - first_custom) * text_room);
    // The values follow the count, so it is known when they come; each record's values are kept in
    // a string of their exact size.
    if (at <= first_value && end > first_value) {
        m_value_bytes[record] = 4 * held_values(fixed);
        m_values[record].reserve(m_value_bytes[record]);
    }
    // Value bytes are clipped to the expected length. Anything beyond it is not appended.
    const std::size_t low = std::max(first_value, at),
                      high = std::min(first_value + m_value_bytes[record], end);
    if (low < high) m_values[record].append(bytes.substr(low - at, high - low));
}

filter_conditions read_condition_image(std::string_view image, filter_conditions c) {
    // A wrong size is refused before any bytes are taken.
    if (image.size() != file_size) throw error(wrong_size_message(image.size()));
    condition_image_reader reader;
    reader.feed(image);
    return reader.finish(std::move(c));
}

filter_conditions condition_image_reader::finish(filter_conditions c) const {
    // Needed for piecewise feeding, where the total is known only at the end.
    if (m_size != file_size) throw error(wrong_size_message(m_size));
    const auto record = [&](std::size_t r) {
        const char* text = r >= first_custom ? m_texts.data() + (r - first_custom) * text_room : nullptr;
        return record_reader(m_fixed.data() + r * fixed_size, text, m_values[r], r);
    };
    // Fields the image leaves unset stay at their reset defaults.
    c.reset();
    {
        const record_reader r = record(global_tolerance);
        if (r.get_flag(enabled)) {
            c.set_tolerance_limit_enabled(true);
            // The stored limit is turned back into the text the window edits.
            c.set_tolerance_text(std::to_string(r.get_int(tolerance_limit)));
        }
    }
    const auto table = standard_conditions();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const record_reader r = record(static_cast<std::size_t>(table[i].slot));
        if (!r.get_flag(enabled)) continue;
        c.set_condition_enabled(i, true);
        c.set_condition_values(i, r.get_values(), r.get_at_least());
        c.set_condition_tolerated(i, r.get_flag(tolerated));
    }
    for (std::size_t p = 0; p < 3; ++p) {
        const record_reader r = record(first_digit_set + p);
        const std::vector<std::int32_t> stored = r.get_values();
        // More than 10 stored digits is treated as corruption.
        if (stored.size() > 10) r.fail("位置号码超过10个");
        digit_set set;
        set.allowed.fill(false);
        set.text.clear();
        for (const std::int32_t d : stored) {
            if (d < 0 || d > 9) r.fail("位置号码" + std::to_string(d) + "不是0～9的数字");
            set.allowed[static_cast<std::size_t>(d)] = true;
            // The text keeps the stored order, with each digit followed by two blanks.
            set.text += static_cast<char>('0' + d);
            set.text += "  ";
        }
        c.set_digit_set(p, set);
    }
    const record_reader header = record(custom_header);
    if (header.get_flag(enabled)) {
        c.set_custom_enabled(true);
        const std::int32_t count = header.get_int(custom_count);
        // The count is checked before any custom record is read. Custom records are read only when
        // the header flag is set.
        if (count < 0 || count > static_cast<std::int32_t>(max_custom_conditions))
            header.fail("自定义指标个数" + std::to_string(count) + "超出范围");
        for (std::size_t j = 0; j < static_cast<std::size_t>(count); ++j) {
            const record_reader r = record(first_custom + j);
            c.load_custom_condition(r.get_text(), r.get_values(), r.get_flag(tolerated));
        }
    }
    return c;
}

std::filesystem::path save_condition_file(const std::filesystem::path& chosen,
                                          const filter_conditions& conditions) {
    const std::string image = build_condition_image(conditions);
    // The returned path is the one actually written, with ".fc" appended.
    const std::filesystem::path path = with_extension_appended(chosen, ".fc");
    write_file_atomically(path, image);
    return path;
}

void load_condition_file(const std::filesystem::path& path, filter_conditions& conditions) {
    // Reset first, and assigned only after finish() succeeds. Any failure therefore leaves the
    // conditions reset.
    conditions.reset();
    // A file of the wrong size is refused before anything is read; read_file_pieces refuses
    // anything that is no regular file.
    std::error_code ec;
    // When the path is no regular file or its size cannot be read, this check is skipped. The size
    // check in finish() still applies.
    if (std::filesystem::is_regular_file(path, ec)) {
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size != file_size) throw error(wrong_size_message(size));
    }
    condition_image_reader reader;
    read_file_pieces(
        path, [&](std::string_view piece) { reader.feed(piece); }, file_size);
    conditions = reader.finish(conditions); // a copy: on failure the conditions stay reset
}

} // namespace ternivo
