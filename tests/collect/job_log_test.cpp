/*
 * Checks how bytes become the lines of a JobLog: CR LF, CR and LF each end a line as one line
 * feed, and the text comes out as UTF-8. The same table of cases goes through decode_job_log in
 * one call and through JobLogReader, which takes pieces by add() and gives the log at finish(). A
 * last test sends a long file through read_job_log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collect/job_log.h"
#include "collect/job_log_reading.h"
#include "support/case_name.h"
#include "support/test_support.h"

namespace logger {
namespace {

std::vector<std::string> lines_of(const JobLog& log) {
    return {log.begin(), log.end()};
}

struct LineEndCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    friend void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }
};

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, AreLineFeeds) {
    EXPECT_EQ(lines_of(decode_job_log(GetParam().bytes)), GetParam().lines);
}

// A file is read in pieces: where one ends, also between CR and LF or inside a UTF-8 sequence,
// changes nothing.
TEST_P(LineEnds, AreTheSameWhereverAPieceEnds) {
    const std::string_view bytes = GetParam().bytes;
    // Both ends are included, so an empty first and an empty last piece are tried too.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        JobLogReader reader;
        reader.add(bytes.substr(0, cut));
        reader.add(bytes.substr(cut));
        EXPECT_EQ(lines_of(reader.finish()), GetParam().lines) << "cut after " << cut << " bytes";
    }
    JobLogReader reader;
    // Byte by byte, the three bytes of the euro sign arrive in three pieces, which a single cut
    // cannot bring about.
    for (std::size_t at = 0; at < bytes.size(); ++at)
        reader.add(bytes.substr(at, 1));
    EXPECT_EQ(lines_of(reader.finish()), GetParam().lines) << "one byte at a time";
}

// In the last case the closing C3 starts a UTF-8 sequence that never goes on, which shows only at
// the end of the input. It is then read as Windows-1252 and becomes C3 83.
INSTANTIATE_TEST_SUITE_P(
    Bytes, LineEnds,
    ::testing::Values(LineEndCase{"Empty", "", {}}, LineEndCase{"NoLineEnd", "a:\t1", {"a:\t1"}},
                      LineEndCase{"EveryKind", "a\r\nb\rc\n\nd", {"a\n", "b\n", "c\n", "\n", "d"}},
                      LineEndCase{"CrCrLfIsTwoLineEnds", "a\r\r\nb", {"a\n", "\n", "b"}},
                      LineEndCase{"LfCrIsTwoLineEnds", "a\n\rb", {"a\n", "\n", "b"}},
                      LineEndCase{"CrLfCrLf", "\r\n\r\n", {"\n", "\n"}},
                      LineEndCase{"CrAtTheEnd", "a\r", {"a\n"}},
                      LineEndCase{"LoneCrs", "\r\r\r", {"\n", "\n", "\n"}},
                      LineEndCase{"DecodedAroundLineEnds",
                                  "T:\t45 \xB0\r\nGr\xC3\xB6\xC3\x9F"
                                  "e\r\xE2\x82\xAC\xC3",
                                  {"T:\t45 \xC2\xB0\n",
                                   "Gr\xC3\xB6\xC3\x9F"
                                   "e\n",
                                   "\xE2\x82\xAC\xC3\x83"}}),
    testing::CaseName());

// A log of several of the pieces it is read in, with a CR LF and a UTF-8 sequence each split
// by a piece's end.
TEST(ReadJobLogInPieces, ReadsALongLogAsAShortOne) {
    constexpr std::size_t piece = 1 << 16;
    std::string bytes = std::string(piece - 1, 'a') + "\r\n";
    // 65537 bytes stand before this line, so C3 is byte 131071 counted from 0, the last of the
    // second piece, and B6 opens the third.
    bytes += std::string(piece - 2, 'b') + "\xC3\xB6\xB0\r\n";
    bytes += "c:\t" + std::string(3 * piece, 'c');
    std::string text = std::string(piece - 1, 'a') + "\n";
    text += std::string(piece - 2, 'b') + "\xC3\xB6\xC2\xB0\n";
    text += "c:\t" + std::string(3 * piece, 'c');
    testing::TempFolder folder;
    folder.write("long.log", bytes);
    EXPECT_EQ(read_job_log(folder.path(), "long.log"), JobLog(text));
}

} // namespace
} // namespace logger
