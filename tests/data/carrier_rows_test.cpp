// Which country and operator rows the 3G parameter page can leave in a record.
#include <gtest/gtest.h>

#include "data/carriers.h"

namespace {

TEST(IsCarrierRow, ListedCountriesTakeTheirOwnOperatorsOnly) {
  for (int country = 0; country < CountryCount; ++country) {
    SCOPED_TRACE(country);
    const int count = OperatorCount(country);
    EXPECT_TRUE(IsCarrierRow(country, 0));
    EXPECT_TRUE(IsCarrierRow(country, count - 1));
    EXPECT_FALSE(IsCarrierRow(country, count));
    EXPECT_FALSE(IsCarrierRow(country, -1));
  }
}

TEST(IsCarrierRow, OthersKeepsAnyOperatorSlot) {
  EXPECT_TRUE(IsCarrierRow(OthersCountry, 0));
  EXPECT_TRUE(IsCarrierRow(OthersCountry, kOperatorSlots - 1));
  EXPECT_FALSE(IsCarrierRow(OthersCountry, kOperatorSlots));
  EXPECT_FALSE(IsCarrierRow(OthersCountry + 1, 0));
  EXPECT_FALSE(IsCarrierRow(-1, 0));
  EXPECT_FALSE(IsCarrierRow(255, 0));
}

}  // namespace
