/*
 * Builds a template in a temporary runtime, lets its BoneDataWritter fill a pose held in memory,
 * and saves that pose as a JSON asset under the library's root. The checks come before the write
 * and return 1 with a message, so a bad path or template leaves an existing output file as it was.
 */
#include "game/Tools/PoseRecorder.h"

#include <filesystem>
#include <memory>

#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/AtomicWrite.h"
#include "game/Ragdoll/BoneDataWritter.h"
#include "game/Ragdoll/WrittenBoneData.h"

namespace game {

int RecordPose(engine::ContentLibrary& library, const std::string& templatePath,
               const std::string& outputPath, std::string& error) {
    // Tested before anything is built, because this path is later joined to the content root.
    if (std::string why; !engine::ContentLibrary::CheckContentPath(outputPath, why)) {
        error =
            "\"" + outputPath + "\" is not a content path (a .json file inside the content folder): " + why;
        return 1;
    }
    engine::Runtime runtime;  // no subsystems: nothing moves the pose before it is read
    runtime.CreateScene("Pose");
    engine::Prefab prefab = library.LoadPrefab(templatePath);
    if (!prefab) {
        error = "can't load the template \"" + templatePath + "\"";
        return 1;
    }
    engine::GameObject* root = engine::Instantiate(prefab);
    if (!root) {
        error = "can't build the template \"" + templatePath + "\"";
        return 1;
    }
    auto* writer = root->GetComponentInChildren<BoneDataWritter>(true);
    if (!writer) {
        error = "\"" + templatePath + "\" has no BoneDataWritter to record with";
        return 1;
    }
    auto pose = std::make_shared<WrittenBoneData>();
    // The writer records into the asset it refers to, so the copy is pointed at the new pose; the
    // shared pointer lets this function read the result afterwards.
    writer->_writtenBoneData = engine::Asset<WrittenBoneData>(pose, outputPath);
    writer->WriteBoneData();
    // Without this check a template with no body parts would produce an empty pose asset and
    // report success.
    if (pose->_boneDatas.empty()) {
        error = "\"" + templatePath + "\" has no body parts under its BoneDataWritter";
        return 1;
    }
    const std::string text =
        "{\n\"asset\": \"WrittenBoneData\",\n\"fields\": " + engine::ToJsonText(*pose) + "\n}\n";
    const std::filesystem::path target = library.Root() / outputPath;
    std::error_code ec;
    // The error_code form does not throw on a filesystem error; the outcome is decided by the
    // result of the write below.
    std::filesystem::create_directories(target.parent_path(), ec);
    const auto result = engine::AtomicWrite(target, text);
    if (!result.Ok()) {
        error = result.message;
        return 1;
    }
    return 0;
}

}  // namespace game
