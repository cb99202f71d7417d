/*
 * Puts a caught exception into words for a failure message, rethrowing it because an exception_ptr
 * cannot be inspected directly.
 */
#include "support/expect_throw.h"

namespace logger::testing {

std::string describe(const std::exception_ptr& thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const std::exception& e) {
        return std::string("another exception (") + e.what() + ")";
    } catch (...) {
        return "something that is not a std::exception";
    }
}

} // namespace logger::testing
