/*
 * Tests the condition file, a fixed image of 500 records of fc_layout::record_size bytes (500 ×
 * 8373 = 4186500). build_condition_image writes filter_conditions into it, and
 * read_condition_image, or a condition_image_reader fed in pieces, reads it back.
 * save_condition_file and load_condition_file move it through disk. The tests pin exact bytes and
 * check the round trip. They also require wrong sizes, bad contents and refused saves to throw,
 * leaving loaded conditions reset and saved files untouched.
 */
#include "core/error.h"
#include "core/text_codec.h"
#include "filter/condition_file.h"
#include "support/condition_setup.h"
#include "support/sparse_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ternivo;
using ternivo::testing::index_of;
using ternivo::testing::set_file_size;
using ternivo::testing::temp_folder;

namespace {

// Reads the 32-bit little-endian integer at offset in record, least significant byte first, so FF
// FF FF FF reads as -1 and 03 00 00 00 as 3.
std::int32_t int_at(const std::string& image, std::size_t record, std::size_t offset) {
    std::uint32_t u = 0;
    for (int b = 0; b < 4; ++b)
        u |= static_cast<std::uint32_t>(
                 static_cast<unsigned char>(image[record * fc_layout::record_size + offset + b]))
             << (8 * b);
    return static_cast<std::int32_t>(u);
}

// Covers the cases the byte checks below rely on: digit position 0 limited to 1 and 3, position 2
// empty, hz with three tolerated values, hmyl with a value of 2000, a tolerance limit, and two
// custom conditions, one named in Chinese so it is written as GBK.
filter_conditions sample_conditions() {
    filter_conditions c;
    c.choose_digits(0, {1, 3});
    c.choose_digits(2, {});
    c.set_condition_enabled(index_of("hz"), true);
    const std::vector<std::int32_t> sums{10, 12, 27};
    c.set_condition_values(index_of("hz"), sums);
    c.set_condition_tolerated(index_of("hz"), true);
    c.set_condition_enabled(index_of("kd"), true); // enabled with an empty value set
    c.set_condition_enabled(index_of("hmyl"), true);
    const std::vector<std::int32_t> big{2000, 0};
    c.set_condition_values(index_of("hmyl"), big);
    c.set_tolerance_limit_enabled(true);
    c.set_tolerance_text("3");
    c.set_custom_enabled(true);
    const std::vector<std::int32_t> values{0, 1000};
    c.append_custom_condition("hz%3", values, true);
    c.append_custom_condition("和值除三", values, false);
    return c;
}

} // namespace

// "N及以上" is kept after the values of its record, marked; a record without the mark allows exactly
// the values it lists, as files always did, whatever the room after the values holds.
TEST(ConditionFile, AValueAndAllAboveItAreKeptBesideTheListedValues) {
    // Choosing 3 400 401 for hzyl writes two listed values into record 132 plus the MORE mark,
    // with 401 as the at-least value. kdyl's 5 121 500, set as plain values, load back as listed
    // with no at-least value.
    filter_conditions c;
    const std::size_t hzyl = index_of("hzyl");
    c.set_condition_enabled(hzyl, true);
    const std::vector<std::int32_t> chosen{3, 400, 401};
    c.choose_condition_values(hzyl, chosen);
    c.set_condition_enabled(index_of("kdyl"), true);
    const std::vector<std::int32_t> listed{5, 121, 500};
    c.set_condition_values(index_of("kdyl"), listed);
    std::string image = build_condition_image(c);
    const std::size_t slot = 132;
    EXPECT_EQ(int_at(image, slot, fc_layout::value_count), 2);
    EXPECT_EQ(image.substr(slot * fc_layout::record_size + fc_layout::at_least_mark, 4), "MORE");
    EXPECT_EQ(int_at(image, slot, fc_layout::at_least), 401);
    EXPECT_EQ(int_at(image, 120, fc_layout::at_least_mark), 0);

    filter_conditions loaded = read_condition_image(image);
    EXPECT_EQ(ternivo::testing::values_of(loaded.condition(hzyl).values),
              std::vector<std::int32_t>({3, 400}));
    EXPECT_EQ(loaded.condition(hzyl).at_least, 401);
    EXPECT_EQ(loaded.condition(hzyl).text, "3  400  401及以上  ");
    EXPECT_EQ(ternivo::testing::values_of(loaded.condition(index_of("kdyl")).values), listed);
    EXPECT_FALSE(loaded.condition(index_of("kdyl")).at_least);

    // Other bytes in that room, as another writer may leave there, mean nothing.
    image.replace(slot * fc_layout::record_size + fc_layout::at_least_mark, 4, "MOR\x01");
    // Only the exact four mark bytes count, so changing one byte drops the at-least value.
    EXPECT_FALSE(read_condition_image(image).condition(hzyl).at_least);
}

// save_condition_file adds .fc to a bare name and writes the full 4186500 bytes.
TEST(ConditionFile, RoundTripRestoresTheConditions) {
    temp_folder folder;
    const filter_conditions saved = sample_conditions();
    const auto path = save_condition_file(folder / "mine", saved);
    EXPECT_EQ(path.filename(), "mine.fc");
    EXPECT_EQ(std::filesystem::file_size(path), 4186500u);

    filter_conditions loaded;
    // Loading replaces everything: the rule text and the enabled ac set here are gone afterwards,
    // as checked below.
    loaded.add_rule_text("R:不定位二码|12");
    loaded.set_condition_enabled(index_of("ac"), true);
    load_condition_file(path, loaded);
    EXPECT_TRUE(loaded.dan_ma_rules().empty() && loaded.two_code_rules().empty());
    for (std::size_t i = 0; i < standard_condition_count; ++i)
        EXPECT_EQ(loaded.condition(i), saved.condition(i)) << standard_conditions()[i].name;
    EXPECT_EQ(loaded.digits()[0].text, "1  3  ");
    EXPECT_EQ(loaded.digits()[0].allowed, saved.digits()[0].allowed);
    // Position 1 was never restricted, so it comes back with all ten digits.
    EXPECT_EQ(loaded.digits()[1].text, "0  1  2  3  4  5  6  7  8  9  ");
    EXPECT_EQ(loaded.digits()[2].digits(), std::vector<int>{});
    EXPECT_TRUE(loaded.tolerance_limit_enabled());
    EXPECT_EQ(loaded.tolerance_limit(), 3);
    ASSERT_EQ(loaded.custom_conditions().size(), 2u);
    EXPECT_EQ(loaded.custom_conditions()[0].formula, "hz%3");
    EXPECT_TRUE(loaded.custom_conditions()[0].tolerated);
    EXPECT_EQ(loaded.custom_conditions()[1].formula, "和值除三");
    EXPECT_EQ(loaded.custom_lines()[0], "hz%3  取值：0  1000  ");

    // Nothing ticked comes back as the reset state with every digit allowed.
    filter_conditions empty;
    // An all-default file loads with every digit position holding ten digits and the tolerance and
    // custom switches off.
    load_condition_file(save_condition_file(folder / "empty.fc", filter_conditions{}), empty);
    for (const auto& d : empty.digits())
        EXPECT_EQ(d.digits().size(), 10u);
    EXPECT_FALSE(empty.tolerance_limit_enabled());
    EXPECT_FALSE(empty.custom_enabled());
}

// Offsets within a record: 205 holds the enabled flag as -1, 345 the value count, 349 onward the
// values at four bytes each, and 8369 the tolerated flag; every other byte of the hz record is
// zero.
TEST(ConditionFile, ByteLayoutOfKnownRecords) {
    const std::string image = build_condition_image(sample_conditions());
    ASSERT_EQ(image.size(), 500u * 8373u);
    // Record 5 (hz): enabled, three values, 容错.
    EXPECT_EQ(int_at(image, 5, 205), -1);
    EXPECT_EQ(int_at(image, 5, 345), 3);
    EXPECT_EQ(int_at(image, 5, 349), 10);
    EXPECT_EQ(int_at(image, 5, 353), 12);
    EXPECT_EQ(int_at(image, 5, 357), 27);
    EXPECT_EQ(int_at(image, 5, 8369), -1);
    const std::string hz_record = image.substr(5 * 8373, 8373);
    std::string expected(8373, '\0');
    for (const std::size_t at : {205u, 8369u})
        expected.replace(at, 4, "\xFF\xFF\xFF\xFF");
    expected.replace(345, 4, std::string("\x03\0\0\0", 4));
    expected.replace(349, 12, std::string("\x0A\0\0\0\x0C\0\0\0\x1B\0\0\0", 12));
    EXPECT_EQ(hz_record, expected);

    // Record 0 holds the tolerance switch and its 3. Records 2 and 4 hold digit positions 0 (count
    // 2, values 1 and 3) and 2 (count 0).
    EXPECT_EQ(int_at(image, 0, 205), -1);
    EXPECT_EQ(int_at(image, 0, 213), 3);
    EXPECT_EQ(int_at(image, 2, 345), 2);
    EXPECT_EQ(int_at(image, 2, 349), 1);
    EXPECT_EQ(int_at(image, 2, 353), 3);
    EXPECT_EQ(int_at(image, 4, 345), 0);
    EXPECT_EQ(int_at(image, 89, 205), -1) << "kd enabled with no values";
    EXPECT_EQ(int_at(image, 89, 345), 0);
    EXPECT_EQ(int_at(image, 113, 349), 2000);
    // Record 449 carries the custom switch and a count of 2. Custom records follow from 450, with
    // the formula as zero-terminated text, GBK for Chinese, and their tolerated flags at 8369.
    EXPECT_EQ(int_at(image, 449, 201), 2);
    EXPECT_EQ(int_at(image, 449, 205), -1);
    EXPECT_EQ(image.substr(450 * 8373, 5), std::string("hz%3\0", 5));
    EXPECT_EQ(image.substr(451 * 8373, 9), utf8_to_gbk("和值除三") + std::string(1, '\0'));
    EXPECT_EQ(int_at(image, 450, 8369), -1);
    EXPECT_EQ(int_at(image, 451, 8369), 0);
    EXPECT_EQ(int_at(image, 451, 353), 1000);
}

TEST(ConditionFile, ReadingAcceptsAnyNonZeroFlagAndIgnoresCustomRecordsWhenOff) {
    std::string image = build_condition_image(sample_conditions());
    // Only the second byte of hz's flag is set, and the reader still treats the condition as
    // enabled.
    image[5 * 8373 + 205] = 0;
    image[5 * 8373 + 206] = 0x01;
    image[5 * 8373 + 207] = 0;
    image[5 * 8373 + 208] = 0;
    filter_conditions c = read_condition_image(image);
    EXPECT_TRUE(c.condition(index_of("hz")).enabled);
    // With record 449's switch cleared, the custom records still in the image are ignored.
    image.replace(449 * 8373 + 205, 4, std::string(4, '\0'));
    c = read_condition_image(image);
    EXPECT_FALSE(c.custom_enabled());
    EXPECT_TRUE(c.custom_conditions().empty());
}

TEST(ConditionFile, TheImageReadInPiecesOfAnySizeGivesTheSameConditions) {
    filter_conditions all = sample_conditions();
    const std::vector<std::int32_t> many{0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                         11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    all.set_condition_enabled(index_of("ac"), true);
    all.set_condition_values(index_of("ac"), many);
    const std::string image = build_condition_image(all);
    const filter_conditions whole = read_condition_image(image);
    EXPECT_EQ(whole.condition(index_of("ac")), all.condition(index_of("ac")));
    // Pieces that cut records in their fixed fields, in their values and at their ends.
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{3}, std::size_t{350}, fc_layout::record_size - 1,
          fc_layout::record_size, std::size_t{65536}, image.size()}) {
        SCOPED_TRACE(piece);
        condition_image_reader reader;
        // Each piece size feeds the image in slices, the last possibly short, and finish must give
        // the same conditions as reading the whole image.
        for (std::size_t at = 0; at < image.size(); at += piece)
            reader.feed(std::string_view(image).substr(at, piece));
        const filter_conditions read = reader.finish();
        for (std::size_t i = 0; i < standard_condition_count; ++i)
            EXPECT_EQ(read.condition(i), whole.condition(i)) << standard_conditions()[i].name;
        EXPECT_EQ(read.digits(), whole.digits());
        EXPECT_EQ(read.tolerance_text(), whole.tolerance_text());
        EXPECT_EQ(read.custom_conditions(), whole.custom_conditions());
    }
    // A short or a long image is refused with its size.
    const struct {
        std::string bytes;
        std::string message;
    } wrong[] = {
        {image.substr(0, image.size() - 1),
         "过滤条件文件的大小应为4186500字节，这个文件有4186499字节，不是过滤条件文件"},
        {image + "xy", "过滤条件文件的大小应为4186500字节，这个文件有4186502字节，不是过滤条件文件"},
    };
    // finish, not feed, reports a wrong total size, naming 4186500 and the size received.
    for (const auto& w : wrong) {
        condition_image_reader reader;
        reader.feed(w.bytes);
        try {
            reader.finish();
            ADD_FAILURE() << w.bytes.size() << " bytes were read";
        } catch (const error& e) {
            EXPECT_EQ(std::string(e.what()), w.message);
        }
    }
}

TEST(ConditionFile, BadFilesLeaveTheConditionsReset) {
    temp_folder folder;
    const std::string good = build_condition_image(sample_conditions());
    // Each damaged copy breaks one rule: a value count of 0x7FFFFFFF, a digit of 10 in a digit
    // position, and a custom count of 51 where records 450..499 hold only 50.
    std::string bad_count = good;
    bad_count.replace(5 * 8373 + 345, 4, "\xFF\xFF\xFF\x7F");
    std::string bad_digit = good;
    bad_digit.replace(2 * 8373 + 349, 4, std::string("\x0A\0\0\0", 4));
    std::string bad_customs = good;
    bad_customs.replace(449 * 8373 + 201, 4, std::string("\x33\0\0\0", 4));
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {{"short.fc", good.substr(0, good.size() - 1)},
                 {"long.fc", good + "x"},
                 {"count.fc", bad_count},
                 {"digit.fc", bad_digit},
                 {"customs.fc", bad_customs}};
    for (const auto& file : files) {
        std::ofstream(folder / file.name, std::ios::binary) << file.bytes;
        // The target starts full of sample conditions, so the checks prove that a failed load
        // clears them to the reset state.
        filter_conditions c = sample_conditions();
        EXPECT_THROW(load_condition_file(folder / file.name, c), error) << file.name;
        filter_conditions reset = sample_conditions();
        reset.reset();
        for (std::size_t i = 0; i < standard_condition_count; ++i)
            EXPECT_FALSE(c.condition(i).enabled);
        EXPECT_EQ(c.digits(), reset.digits()) << file.name;
        EXPECT_TRUE(c.custom_conditions().empty()) << file.name;
    }
    filter_conditions c = sample_conditions();
    // A missing file also throws and clears the conditions.
    EXPECT_THROW(load_condition_file(folder / "missing.fc", c), error);
    EXPECT_FALSE(c.condition(index_of("hz")).enabled);
}

TEST(ConditionFile, AFileOfAnotherSizeIsRefusedBeforeItIsRead) {
    temp_folder folder;
    const auto huge = folder / "huge.fc";
    std::ofstream(huge, std::ios::binary) << build_condition_image(sample_conditions());
    // The size is taken from the file system, so the sparse 3 GiB file is refused with its size
    // before its contents are read.
    set_file_size(huge, std::uintmax_t{3} << 30); // 3 GiB, sparse
    const std::string expected_huge = "过滤条件文件的大小应为4186500字节，这个文件有" +
                                      std::to_string(std::uintmax_t{3} << 30) + "字节，不是过滤条件文件";
    const struct {
        std::filesystem::path file;
        std::string message;
    } cases[] = {
        {huge, expected_huge},
#ifndef _WIN32
        // A device is refused before anything is read.
        {"/dev/zero", not_a_regular_file_message("/dev/zero")},
#endif
    };
    for (const auto& c : cases) {
        filter_conditions conditions = sample_conditions();
        try {
            load_condition_file(c.file, conditions);
            ADD_FAILURE() << c.file << " was loaded";
        } catch (const error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // A refused load still leaves the conditions cleared.
        EXPECT_FALSE(conditions.condition(index_of("hz")).enabled) << c.file;
    }
}

TEST(ConditionFile, RefusedSavesWriteNothing) {
    temp_folder folder;
    const auto earlier = save_condition_file(folder / "kept.fc", sample_conditions());
    const std::string earlier_bytes = read_file_bytes(earlier);

    filter_conditions long_formula = sample_conditions();
    const std::vector<std::int32_t> values{1};
    // 195 ASCII bytes plus four Chinese characters of two GBK bytes each make 203, over the 200
    // allowed.
    long_formula.append_custom_condition(std::string(195, 'a') + "和值除三", values, false); // 203 GBK bytes
    EXPECT_THROW(save_condition_file(earlier, long_formula), error);
    filter_conditions bad_limit = sample_conditions();
    bad_limit.set_tolerance_limit_enabled(false);
    // The tolerance text is checked even with the limit switched off.
    bad_limit.set_tolerance_text("two");
    EXPECT_THROW(save_condition_file(earlier, bad_limit), error);
    // Neither refused save touched the earlier file or left another file in the folder.
    EXPECT_EQ(read_file_bytes(earlier), earlier_bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    // Exactly 200 bytes fit.
    filter_conditions fits = sample_conditions();
    fits.append_custom_condition(std::string(200, 'a'), values, false);
    // A name that already ends in another extension is kept as given.
    EXPECT_NO_THROW(save_condition_file(folder / "my.fc.bak", fits));
    EXPECT_TRUE(std::filesystem::exists(folder / "my.fc.bak"));
}
