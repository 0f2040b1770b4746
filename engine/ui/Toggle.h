#pragma once

#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
template <class T> class TypeBuilder;

// A switch that a click turns on and off. Its graphic (a check mark) shows only while it is on; each change
// runs the value-changed callbacks with the new value.
class Toggle final : public Selectable, public IPointerClickHandler
{
public:
    static void Reflect(TypeBuilder<Toggle>& builder);

    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool on);
    // Changes the value without the callbacks.
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const;
    void SetGraphic(Graphic* graphic);

    CallbackList<bool>& OnValueChanged() { return m_OnValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void ShowGraphic();

    bool m_IsOn = true;
    Ref<Graphic> m_Graphic;
    CallbackList<bool> m_OnValueChanged{"toggle value-changed callback"};
};

} // namespace engine
