#pragma once

#include <exception>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

// Assertions on what a statement throws, each naming the statement when it fails:
//
//   EXPECT_THROW_MSG(parse_job_datetime("x"), std::invalid_argument, "not a job date-time: 'x'");
//   EXPECT_THROW_THAT(list_folder(file), std::filesystem::filesystem_error,
//                     [&](const auto& e) { EXPECT_EQ(e.code(), std::errc::not_a_directory); });
//
// The statement must throw exception_type (or a type derived from it); anything else, or
// nothing, fails the test. EXPECT_THROW_MSG then compares what() with the exact message;
// EXPECT_THROW_THAT hands the exception to the check, for failures told apart by more than
// their text.
#define EXPECT_THROW_MSG(statement, exception_type, exact_message)                                 \
    EXPECT_TRUE((::logger::testing::throws<exception_type>(                                        \
        #statement, #exception_type, [&] { static_cast<void>(statement); },                        \
        ::logger::testing::MessageIs{exact_message})))

#define EXPECT_THROW_THAT(statement, exception_type, check)                                        \
    EXPECT_TRUE((::logger::testing::throws<exception_type>(                                        \
        #statement, #exception_type, [&] { static_cast<void>(statement); }, check)))

namespace logger::testing {

// Says what an exception other than the one expected was.
std::string describe(const std::exception_ptr& thrown);

struct MessageIs {
    std::string expected;

    ::testing::AssertionResult operator()(const std::exception& e) const {
        if (expected == e.what())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "  its message: " << e.what() << "\n"
                                             << "the expected: " << expected;
    }
};

template <typename Exception, typename Statement, typename Check>
::testing::AssertionResult throws(const char* statement_text, const char* type_text,
                                  Statement&& statement, Check&& check) {
    std::exception_ptr thrown;
    try {
        statement();
    } catch (...) {
        thrown = std::current_exception();
    }
    if (!thrown)
        return ::testing::AssertionFailure() << statement_text << " throws nothing";
    try {
        std::rethrow_exception(thrown);
    } catch (const Exception& e) {
        if constexpr (std::is_void_v<decltype(check(e))>) {
            check(e);
            return ::testing::AssertionSuccess();
        } else {
            const ::testing::AssertionResult checked = check(e);
            if (checked)
                return checked;
            return ::testing::AssertionFailure()
                   << statement_text << " throws " << type_text << " with another message\n"
                   << checked.message();
        }
    } catch (...) {
        return ::testing::AssertionFailure()
               << statement_text << " throws " << describe(thrown) << ", not " << type_text;
    }
}

} // namespace logger::testing
