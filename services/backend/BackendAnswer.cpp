#include "services/backend/ABackendTransport.h"

#include "engine/io/Assert.h"

namespace ostrel
{

const nlohmann::json& BackendAnswer::Result() const
{
    OSTREL_REQUIRE(IsSuccess(), "Result() read on a failed backend answer");
    return std::get<nlohmann::json>(m_value);
}

const BackendError& BackendAnswer::Error() const
{
    OSTREL_REQUIRE(!IsSuccess(), "Error() read on a successful backend answer");
    return std::get<BackendError>(m_value);
}

} // namespace ostrel
