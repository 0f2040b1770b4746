#include "game/core/Singleton.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

int s_Constructed = 0;

class CountedManager : public Singleton<CountedManager>
{
    friend class Singleton<CountedManager>;
    CountedManager() { ++s_Constructed; }

public:
    int m_Value = 0;
};

int s_ResettableConstructed = 0;

class ResettableManager : public Singleton<ResettableManager>
{
    friend class Singleton<ResettableManager>;
    ResettableManager() { ++s_ResettableConstructed; }

public:
    int m_Value = 0;
};

} // namespace

TEST(Singleton, BuildsOneInstanceOnFirstUseAndKeepsIt)
{
    EXPECT_EQ(s_Constructed, 0);
    CountedManager& first = CountedManager::Instance();
    first.m_Value = 7;
    EXPECT_EQ(s_Constructed, 1);
    EXPECT_EQ(&CountedManager::Instance(), &first);
    EXPECT_EQ(CountedManager::Instance().m_Value, 7);
    EXPECT_EQ(s_Constructed, 1);
}

TEST(Singleton, ResetForTestsBuildsAFreshInstanceOnTheNextUse)
{
    ResettableManager::Instance().m_Value = 7;
    const int before = s_ResettableConstructed;
    ResettableManager::ResetInstanceForTests();
    EXPECT_EQ(s_ResettableConstructed, before) << "nothing is built until the next use";
    EXPECT_EQ(ResettableManager::Instance().m_Value, 0);
    EXPECT_EQ(s_ResettableConstructed, before + 1);
    ResettableManager::ResetInstanceForTests();
    ResettableManager::ResetInstanceForTests();
    EXPECT_EQ(ResettableManager::Instance().m_Value, 0);
}
