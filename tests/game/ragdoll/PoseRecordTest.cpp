// Recorded rest poses: one record per body-part name, look-ups by name, recording is repeatable.
#include <gtest/gtest.h>

#include "game/Ragdoll/BoneDataWritter.h"
#include "game/Ragdoll/WrittenBoneData.h"
#include "game/units/UnitFixture.h"

namespace unittest {
namespace {

// Checks how rest poses are stored and found by body-part name, and how a writer fills such a
// store from a built enemy. The store tests use made-up records that differ in name and x position
// and share an up speed of 1. The writer tests give the writer an asset that the fixture also
// holds, so they can read the list straight after WriteBoneData. In both, the name is the key: a
// later record displaces an earlier one of the same name.
game::BoneData Record(const std::string& name, float x) {
    return game::BoneData({x, 0, 0}, {1, 0, 0, 0}, game::BoneType::Arm, nullptr, name, nullptr, 1, 2);
}

TEST(WrittenBoneData, KeepsOneRecordPerNameTheLaterOne) {
    game::WrittenBoneData asset;
    asset.AddBone(Record("Arm", 1));
    asset.AddBone(Record("Leg", 2));
    // The old Arm is removed and the new one appended, not overwritten in place: Arm 1, Leg 2
    // becomes Leg 2, Arm 3.
    asset.AddBone(Record("Arm", 3));
    ASSERT_EQ(asset._boneDatas.size(), 2u);
    EXPECT_EQ(asset._boneDatas[0].Name, "Leg");
    EXPECT_EQ(asset._boneDatas[1].Name, "Arm");
    EXPECT_FLOAT_EQ(asset._boneDatas[1].Position.x, 3);
    asset.ClearBoneData();
    EXPECT_TRUE(asset._boneDatas.empty());
}

class PoseLookUp : public UnitTest {};

TEST_F(PoseLookUp, FindsByNameAndKeepsTheQuerysUpTarget) {
    game::WrittenBoneData asset;
    asset.AddBone(Record("Arm", 4));
    auto* up = engine::GameObject::Create("Up")->transform();
    game::BoneData query = Record("Arm", 0);
    // Record leaves this null in the stored entry, so a target in the result can only have come
    // from the query.
    query.UpTransform = up;
    query.UpSpeed = 9;
    const game::BoneData found = asset.GetBoneData(query);
    EXPECT_FLOAT_EQ(found.Position.x, 4);
    EXPECT_FLOAT_EQ(found.UpSpeed, 1) << "the stored record, not the query";
    EXPECT_EQ(found.UpTransform.Get(), up);

    game::BoneData missing = Record("Tail", 7);
    // Record would give 1, the same as the stored Arm; 9 makes it clear that an unknown name
    // returns the query itself.
    missing.UpSpeed = 9;
    const game::BoneData same = asset.GetBoneData(missing);
    EXPECT_FLOAT_EQ(same.Position.x, 7);
    EXPECT_FLOAT_EQ(same.UpSpeed, 9);
}

class PoseWriter : public UnitTest {
protected:
    void SetUp() override {
        built = MakeEnemy({0, 5, 0});
        for (Part& p : built.parts) {
            // Two different values, so that a writer mixing up the two speeds would be caught.
            p.bone->BoneData.UpSpeed = 3;
            p.bone->BoneData.AnimateSpeed = 4;
        }
        writer = built.root->AddComponent<game::BoneDataWritter>();
        asset = std::make_shared<game::WrittenBoneData>();
        writer->_writtenBoneData = engine::Asset<game::WrittenBoneData>(asset);
        Step();
    }
    Built built;
    game::BoneDataWritter* writer = nullptr;
    std::shared_ptr<game::WrittenBoneData> asset;
};

TEST_F(PoseWriter, RecordsEveryPartInHierarchyOrderAndLogsIt) {
    // Moves the head to a place of its own, so the log line checked below has known figures.
    built.Named("Head").object->transform()->SetPosition({0.5f, 6, 0});
    engine::LogCapture log;
    writer->WriteBoneData();
    ASSERT_EQ(asset->_boneDatas.size(), 3u);
    const char* names[] = {"Hips", "Spine", "Head"};
    for (size_t i = 0; i < 3; ++i) {
        const game::BoneData& r = asset->_boneDatas[i];
        EXPECT_EQ(r.Name, names[i]);
        EXPECT_EQ(r.Position, built.Named(names[i]).object->transform()->Position());
        EXPECT_EQ(r.BoneType, built.Named(names[i]).bone->BoneData.BoneType);
        EXPECT_EQ(r.BoneBody.Get(), built.Named(names[i]).body);
        EXPECT_FLOAT_EQ(r.UpSpeed, 3);
        EXPECT_FLOAT_EQ(r.AnimateSpeed, 4);
        EXPECT_FALSE(r.UpTransform);
    }
    // The line holds object name, bone type, position to two decimals and rotation with w last, so
    // no rotation reads 0, 0, 0, 1. Name and type are separate words and may differ, as in the
    // Spine line.
    EXPECT_TRUE(log.Contains("Head Head (0.50, 6.00, 0.00) (0.00000, 0.00000, 0.00000, 1.00000) "));
    EXPECT_TRUE(log.Contains("Spine Spline "));
}

TEST_F(PoseWriter, WritingTwiceGivesTheSameList) {
    writer->WriteBoneData();
    // A copy, not a reference; otherwise the second write would be compared with itself.
    const std::vector<game::BoneData> once = asset->_boneDatas;
    writer->WriteBoneData();
    ASSERT_EQ(asset->_boneDatas.size(), once.size());
    for (size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(asset->_boneDatas[i].Name, once[i].Name);
        EXPECT_EQ(asset->_boneDatas[i].Position, once[i].Position);
    }
}

TEST_F(PoseWriter, TwoPartsOfOneNameLeaveTheLaterOne) {
    // Head comes after Spine in the hierarchy, so its record displaces the real Spine's. The bone
    // type below tells which of the two survived.
    built.Named("Head").object->SetName("Spine");
    writer->WriteBoneData();
    ASSERT_EQ(asset->_boneDatas.size(), 2u);
    EXPECT_EQ(asset->_boneDatas[1].Name, "Spine");
    EXPECT_EQ(asset->_boneDatas[1].BoneType, game::BoneType::Head);
}

TEST_F(PoseWriter, WithoutAnAssetItWarnsAndWritesNothing) {
    writer->_writtenBoneData = {};
    engine::LogCapture log;
    writer->WriteBoneData();
    EXPECT_TRUE(log.Contains("SO of \"WrittenBoneData\" has no", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace unittest
