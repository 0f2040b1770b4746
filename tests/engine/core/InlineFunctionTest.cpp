/*
 * Checks what InlineFunction does with the callable it holds by counting the owners of a
 * shared_ptr captured in the lambdas: a live copy of a lambda adds one to use_count. A second test
 * covers empty sources and callables with state.
 */
#include "engine/core/InlineFunction.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using engine::InlineFunction;

// Small callables live inside, large ones on the heap; both copy, move and let go of what they hold the
// same way.
TEST(InlineFunction, SmallAndLargeCallablesCopyMoveAndReleaseAlike)
{
    auto held = std::make_shared<int>(7);
    std::array<double, 16> big{};
    big[3] = 2.0;
    InlineFunction<int(int)> small = [held](int x) {
        return *held + x;
    };
    InlineFunction<int(int)> large = [held, big](int x) {
        return *held + x + static_cast<int>(big[3]);
    };
    EXPECT_EQ(small(1), 8);
    EXPECT_EQ(large(1), 10);
    EXPECT_EQ(held.use_count(), 3);

    InlineFunction<int(int)> copy = large;
    InlineFunction<int(int)> moved = std::move(small);
    EXPECT_FALSE(small);
    EXPECT_EQ(copy(0), 9);
    EXPECT_EQ(moved(0), 7);
    // Copying large adds an owner while moving small adds none: held, large, copy and moved make
    // four.
    EXPECT_EQ(held.use_count(), 4);

    // Replaces a large callable with a small one. Once large and moved are emptied, held and copy
    // are the two owners left.
    copy = moved;
    large = nullptr;
    moved = {};
    EXPECT_EQ(copy(2), 9);
    EXPECT_EQ(held.use_count(), 2);
    copy = nullptr;
    EXPECT_EQ(held.use_count(), 1);
}

TEST(InlineFunction, EmptySourcesMakeAnEmptyOneThatThrowsWhenCalled)
{
    std::function<void()> none;
    void (*nullFunction)() = nullptr;
    // An empty std::function is still an object, so it has to be recognised as empty and not
    // wrapped like any other callable.
    InlineFunction<void()> fromEmpty = none;
    InlineFunction<void()> fromNull = nullFunction;
    EXPECT_FALSE(fromEmpty);
    EXPECT_FALSE(fromNull);
    EXPECT_THROW(fromEmpty(), std::bad_function_call);

    int calls = 0;
    std::function<void()> some = [&calls] {
        ++calls;
    };
    InlineFunction<void()> fromSome = some;
    fromSome();
    EXPECT_EQ(calls, 1);
    InlineFunction<std::string(std::string)> mutating = [count = 0](std::string text) mutable {
        return text + std::to_string(++count);
    };
    mutating("a");
    EXPECT_EQ(mutating("b"), "b2") << "a mutable callable keeps its state between calls";
}
