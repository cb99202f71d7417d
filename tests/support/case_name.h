#pragma once

#include <string>

#include <gtest/gtest.h>

namespace logger::testing {

// Names each case of a parameterised test after its `name`, or after the case itself when it is
// a text; the last argument of INSTANTIATE_TEST_SUITE_P:
//   INSTANTIATE_TEST_SUITE_P(Texts, Suite, ::testing::Values(...), testing::CaseName());
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
        if constexpr (requires { test.param.name; })
            return std::string(test.param.name);
        else
            return std::string(test.param);
    }
};

} // namespace logger::testing
