#include "engine/io/JsonReader.h"

namespace ostrel
{

JsonReader::JsonReader(const nlohmann::json& object, std::string path)
    : m_object(object), m_path(std::move(path))
{
}

} // namespace ostrel
