#pragma once
// Whole-file JSON save and load of one record (a reflected type). Every write replaces the file
// atomically; a file that exists but cannot be read is kept aside before anything replaces it, so a
// damaged file or a failing read never costs the player what was saved.
#include <memory>
#include <string>

#include "engine/content/JsonCodec.h"
#include "engine/content/Reflection.h"

namespace game {

namespace saves {

/// What reading a record file found.
enum class ReadOutcome {
    Loaded,   // a record was read
    Missing,  // no file, or an empty one: a new record is wanted
    Damaged,  // the file was there but could not be read or decoded; it was moved aside
};

/// The data folder joined with `name` (an absolute name is kept as it is).
std::string GetPath(const std::string& name);
/// Writes `object` to the file `name` (indented JSON, the type's fields in order), atomically.
/// False, with the error logged, when it could not be written.
bool Write(const void* object, const engine::TypeInfo& type, const std::string& name);
/// Reads the file `name` into `object` (keys it lacks keep the object's values). A damaged file is
/// renamed to "<name>.damaged" (or "<name>.damaged-2", ...) and the log says so; a missing one is
/// created empty, as the encoding of an absent record.
ReadOutcome Read(void* object, const engine::TypeInfo& type, const std::string& name);
/// Moves an existing file aside to "<name><suffix>" (numbered when taken); the new path, or "" when
/// there was nothing to move or the move failed (the failure is logged).
std::string KeepAside(const std::string& name, const std::string& suffix);

}  // namespace saves

/// The game's save and load of one record type, by file name inside the data folder.
template <class T>
class ClassSerializer {
public:
    static std::string GetPath(const std::string& name) { return saves::GetPath(name); }

    static bool SerializeClass(const T& record, const std::string& name) {
        return saves::Write(&record, *engine::TypeRegistry::Instance().Describe<T>(), name);
    }

    /// The record read from `name`, or null (`isLoaded` false) when there was none to read.
    static std::unique_ptr<T> DeserializerClass(const std::string& name, bool& isLoaded) {
        auto record = std::make_unique<T>();
        const saves::ReadOutcome outcome =
            saves::Read(record.get(), *engine::TypeRegistry::Instance().Describe<T>(), name);
        isLoaded = outcome == saves::ReadOutcome::Loaded;
        if (!isLoaded) record.reset();
        return record;
    }
    static std::unique_ptr<T> DeserializerClass(const std::string& name) {
        bool isLoaded = false;
        return DeserializerClass(name, isLoaded);
    }
};

}  // namespace game
