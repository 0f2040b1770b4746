#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<BaseRaycaster*>& Raycasters()
{
    static std::vector<BaseRaycaster*> raycasters;
    return raycasters;
}

} // namespace

const std::vector<BaseRaycaster*>& BaseRaycaster::All()
{
    return Raycasters();
}

void BaseRaycaster::OnEnable()
{
    Raycasters().push_back(this);
}

void BaseRaycaster::OnDisable()
{
    std::erase(Raycasters(), this);
}

} // namespace engine
