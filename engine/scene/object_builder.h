#pragma once
// Builds the objects of one scene or template file from its JSON, dormant (outside every
// world): names, ids, tags, activation, transforms, components and children, then links the
// file's references and event targets by path or id. It stops at the first fault, which
// names the JSON path; the caller discards what was built.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/value_reader.h"

namespace engine {

class ObjectBuilder {
public:
    explicit ObjectBuilder(ReadContext& context) : ctx_(context) {}

    /// One object of the file and everything under it, below `parent` or as a new root;
    /// nullptr on a fault.
    Object* object(const Json& j, Object* parent, const std::string& where);
    /// Points the references and event calls read so far at their objects; false on a fault.
    bool link();
    /// The roots built so far, also those of a build that failed.
    const std::vector<Object*>& roots() const { return roots_; }

private:
    bool knownKeys(const Json& j, const std::string& where);
    Object* make(const Json& j, Object* parent, const std::string& where);
    bool readNaming(Object& o, const Json& j, const std::string& where);
    bool readTransform(Object& o, const Json& j, const std::string& where);
    bool withinWorld(const Object& o, const std::string& where);
    bool readComponents(Object& o, const Json& j, const std::string& where);
    bool component(Object& o, const Json& j, const std::string& where, bool onTemplateCopy);
    bool readChildren(Object& o, const Json& j, const std::string& where);
    Object* resolve(const std::string& target) const;

    ReadContext& ctx_;
    std::vector<Object*> roots_;
    std::map<std::string, Object*, std::less<>> ids_;
};

}  // namespace engine
