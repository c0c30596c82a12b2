// Object: a node of a scene's tree. It has a name, a transform, ordered children, an active
// flag and components. Objects are created and destroyed through the engine; a destroyed
// object is absent at once and its memory is freed at the end of the frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ostrel
{

class Engine;
class Scene;

class Object final : public Handled
{
public:
    Object(Engine& engine, std::string name);
    ~Object() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& layer() const { return m_layer; }
    void SetLayer(std::string layer) { m_layer = std::move(layer); }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Engine& engine() const { return m_engine; }
    Scene* scene() const { return m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Synchronous: OnActivated / OnDeactivated reach the subtree's components inside the call.
    void SetActive(bool active);

    // Survives scene loads (applies to the whole tree of this object's root).
    void MarkPersistent();
    bool IsPersistent() const;

    // Tree. Children are kept in sibling order; destroyed children are gone from it at once.
    Object* parent() const { return m_parent; }
    Object& root();
    std::size_t childCount() const { return m_children.size(); }
    // A precondition: index < childCount().
    Object& GetChild(std::size_t index) const;
    const std::vector<Object*>& children() const { return m_children; }
    // Moves this object under `parent` (nullptr: to the scene's top level) as its last child.
    // With `keepWorldPosition` the world position is kept, else the local values.
    void SetParent(Object* parent, bool keepWorldPosition = false);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Clamped to the sibling range.
    void SetSiblingIndex(std::size_t index);
    std::size_t GetSiblingIndex() const;
    // The first descendant (depth first) with this name, or nullptr.
    Object* FindChild(const std::string& name) const;

    // Adds a component of type T built from `args`. Outside a scene build or template
    // instantiation its hooks run inside the call when the object is active.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), FrameHooksOf<T>());
        return raw;
    }

    // The first live component of type T on this object, or nullptr.
    template <typename T>
    T* GetComponent() const
    {
        for (const auto& component : m_components)
            if (!component->IsDestroyed())
                if (auto* found = dynamic_cast<T*>(component.get()))
                    return found;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& component : m_components)
            if (!component->IsDestroyed())
                if (auto* typed = dynamic_cast<T*>(component.get()))
                    found.push_back(typed);
        return found;
    }

    // This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy)
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (const Object* child : m_children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // This object's parent chain, from this object up.
    template <typename T>
    T* GetComponentInParent() const
    {
        for (const Object* node = this; node; node = node->m_parent)
            if (T* found = node->GetComponent<T>())
                return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Engine;

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        if (!includeInactive && !m_activeInHierarchy)
            return;
        for (T* own : GetComponents<T>())
            found.push_back(own);
        for (const Object* child : m_children)
            child->CollectInChildren(found, includeInactive);
    }

    // The per-frame hooks T or a base below Component overrides. `&T::OnFrame` names
    // Component's own hook exactly when nobody overrides it; an override this class may not name
    // (a protected one) fails the check and so counts as declared.
    template <typename T>
    static constexpr std::uint8_t FrameHooksOf()
    {
        std::uint8_t hooks = 0;
        if constexpr (!requires { requires std::same_as<decltype(&T::OnFixedStep), void (Component::*)()>; })
            hooks |= Component::kFixedStepHook;
        if constexpr (!requires { requires std::same_as<decltype(&T::OnFrame), void (Component::*)()>; })
            hooks |= Component::kFrameHook;
        if constexpr (!requires { requires std::same_as<decltype(&T::OnLateFrame), void (Component::*)()>; })
            hooks |= Component::kLateFrameHook;
        return hooks;
    }

    void Attach(std::unique_ptr<Component> component, std::uint8_t frameHooks);
    // The one place the parent pointer changes, so the transform's link up the chain follows.
    void LinkParent(Object* parent);
    void DetachFromParent();
    std::vector<Object*>& Siblings();
    void UpdateActiveInHierarchy(bool parentActive);

    Engine& m_engine;
    std::string m_name;
    std::string m_layer;
    Transform m_transform;
    Scene* m_scene = nullptr;
    Object* m_parent = nullptr;
    std::vector<Object*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_persistent = false;
    std::size_t m_slot = 0; // index in the engine's object list
};

} // namespace ostrel
