#include "game/Ragdoll/WrittenBoneData.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace game {

void WrittenBoneData::AddBone(const BoneData& record) {
    auto same = std::find_if(_boneDatas.begin(), _boneDatas.end(),
                             [&](const BoneData& b) { return b.Name == record.Name; });
    if (same != _boneDatas.end()) _boneDatas.erase(same);
    _boneDatas.push_back(record);
}

std::string WrittenBoneData::ToAssetText() const {
    // Five decimals keep the file readable; a recorded pose needs no more.
    auto round = [](float v) { return std::round(static_cast<double>(v) * 1e5) / 1e5; };
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const BoneData& b : _boneDatas) {
        nlohmann::ordered_json r;
        r["Name"] = b.Name;
        r["Position"] = {round(b.Position.x), round(b.Position.y), round(b.Position.z)};
        r["Rotation"] = {round(b.Rotation.x), round(b.Rotation.y), round(b.Rotation.z), round(b.Rotation.w)};
        r["UpSpeed"] = round(b.UpSpeed);
        r["AnimateSpeed"] = round(b.AnimateSpeed);
        r["BoneType"] = BoneTypeName(b.BoneType);
        records.push_back(std::move(r));
    }
    nlohmann::ordered_json file;
    file["asset"] = "WrittenBoneData";
    file["fields"]["_boneDatas"] = std::move(records);
    return file.dump(2) + "\n";
}

BoneData WrittenBoneData::GetBoneData(const BoneData& query) const {
    for (const BoneData& b : _boneDatas)
        if (b.Name == query.Name) {
            BoneData found = b;
            found.UpTransform = query.UpTransform;
            return found;
        }
    return query;
}

}  // namespace game
