#include <gtest/gtest.h>

#include <vector>

#include "lens/DeflectionTable.h"
#include "lens/LensOffsets.h"
#include "lens/ModelConstants.h"
#include "oracle/LiteralLensModel.h"

namespace {

lens::DeflectionTable ComputedTable(std::vector<int>* progress = nullptr) {
    lens::DeflectionTable table;
    lens::ComputeDeflectionTable(lens::kModelConstants, table, [&](int r) {
        if (progress) {
            progress->push_back(r);
        }
    });
    return table;
}

TEST(DeflectionTable, MatchesTheTabulatedRows) {
    struct Row {
        int radius;
        int entry;
    };
    const Row rows[] = {{1, 570},   {2, 228},   {3, 149},   {4, -2272}, {5, -241},  {6, 77},
                        {7, 329},   {8, 634},   {9, 1124},  {10, 2249}, {11, 9159}, {12, -6019},
                        {17, -847}, {18, -740}, {20, -595}, {50, -135}, {90, -10},  {94, -2},
                        {95, 0},    {96, 2},    {100, 10},  {200, 154}, {300, 268}, {400, 374},
                        {454, 431}, {500, 478}, {540, 519}};
    const lens::DeflectionTable table = ComputedTable();
    for (const Row& row : rows) {
        EXPECT_EQ(table.Lookup(row.radius), row.entry) << "radius " << row.radius;
    }
}

TEST(DeflectionTable, EqualsTheExtendedPrecisionComputationOnEveryEntry) {
    EXPECT_TRUE(ComputedTable() == oracle::LiteralDeflectionTable());
}

TEST(DeflectionTable, HasItsShape) {
    const lens::DeflectionTable table = ComputedTable();
    EXPECT_EQ(table.Lookup(0), lens::NoValue);
    for (int r = 541; r <= 600; ++r) {
        EXPECT_EQ(table.Lookup(r), lens::NoValue) << "radius " << r;
    }
    int negatives = 0;
    for (int r = 1; r <= 540; ++r) {
        EXPECT_NE(table.Lookup(r), lens::NoValue) << "radius " << r;
        EXPECT_GE(table.Lookup(r), -6019);
        EXPECT_LE(table.Lookup(r), 9159);
        negatives += table.Lookup(r) < 0;
        if (r > 12) {
            EXPECT_GT(table.Lookup(r), table.Lookup(r - 1)) << "rises strictly at " << r;
        }
    }
    EXPECT_EQ(negatives, 85);
}

TEST(DeflectionTable, ReportsEachRadiusAfterStoringIt) {
    std::vector<int> progress;
    lens::DeflectionTable table;
    lens::ComputeDeflectionTable(lens::kModelConstants, table, [&](int r) {
        EXPECT_NE(table.Lookup(r), lens::NoValue);
        if (r < 540) {
            EXPECT_EQ(table.Lookup(r + 1), lens::NoValue);
        }
        progress.push_back(r);
    });
    ASSERT_EQ(progress.size(), 540u);
    for (int r = 1; r <= 540; ++r) {
        EXPECT_EQ(progress[r - 1], r);
    }
}

TEST(DeflectionTable, LeavesTheUncomputedEntriesAlone) {
    lens::DeflectionTable table;
    table.Store(541, 7);
    table.Store(600, 8);
    lens::ComputeDeflectionTable(lens::kModelConstants, table, nullptr);
    EXPECT_EQ(table.Lookup(541), 7);
    EXPECT_EQ(table.Lookup(600), 8);
}

TEST(LensModel, EinsteinRadiusIs95Pixels) {
    EXPECT_EQ(lens::EinsteinRadiusPixels(), 95);
}

TEST(LensModel, SliderPositionsBecomeOffsetsInHundredthsOfTheEinsteinRadius) {
    const int cases[][2] = {{-340, -323}, {-302, -287}, {-120, -114}, {-100, -95}, {-70, -66},
                            {0, 0},       {70, 66},     {100, 95},    {120, 114},  {340, 323}};
    for (const auto& [position, offset] : cases) {
        EXPECT_EQ(lens::LensOffsetForPosition(position), offset) << "position " << position;
    }
    EXPECT_EQ(lens::LensOffsetsAt(-340, 120), (lens::LensOffsets{-323, 114}));
    EXPECT_EQ(lens::LensOffsetsAt(-70, -70), (lens::LensOffsets{-66, -66}));
}

}  // namespace
