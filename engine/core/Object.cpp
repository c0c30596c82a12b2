#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/io/Assert.h"

#include <algorithm>

namespace ostrel
{

Object::Object(Engine& engine, std::string name)
    : m_engine(engine), m_name(std::move(name)), m_transform(*this)
{
}

Object::~Object() = default;

void Object::SetActive(bool active)
{
    if (IsDestroyed() || m_activeSelf == active)
        return;
    m_activeSelf = active;
    UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void Object::UpdateActiveInHierarchy(bool parentActive)
{
    const bool active = parentActive && m_activeSelf;
    if (active == m_activeInHierarchy)
        return;
    // Flags of the whole subtree change first, then hooks run top-down, so a hook sees the
    // final state of the tree it belongs to.
    std::vector<Object*> changed;
    auto collect = [&changed, active](auto& self, Object& node) -> void
    {
        if (node.m_activeInHierarchy == active)
            return;
        node.m_activeInHierarchy = active;
        changed.push_back(&node);
        for (Object* child : node.m_children)
            if (child->m_activeSelf)
                self(self, *child);
    };
    collect(collect, *this);
    for (Object* node : changed)
    {
        if (node->IsDestroyed() || node->m_activeInHierarchy != active)
            continue;
        if (active)
            m_engine.OnObjectActivated(*node);
        else
            m_engine.OnObjectDeactivated(*node);
    }
}

void Object::MarkPersistent()
{
    Object& top = root();
    top.m_persistent = true;
    auto assign = [scene = &m_engine.scenes().persistentScene()](auto& self, Object& node) -> void
    {
        node.m_scene = scene;
        for (Object* child : node.m_children)
            self(self, *child);
    };
    assign(assign, top);
}

bool Object::IsPersistent() const
{
    return const_cast<Object*>(this)->root().m_persistent;
}

Object& Object::root()
{
    Object* node = this;
    while (node->m_parent)
        node = node->m_parent;
    return *node;
}

Object& Object::GetChild(std::size_t index) const
{
    OSTREL_REQUIRE(index < m_children.size(), "child index out of range");
    return *m_children[index];
}

void Object::SetParent(Object* parent, bool keepWorldPosition)
{
    OSTREL_REQUIRE(parent != this, "an object cannot be its own parent");
    for (Object* node = parent; node; node = node->m_parent)
        OSTREL_REQUIRE(node != this, "an object cannot move under its own descendant");
    if (IsDestroyed() || (parent && parent->IsDestroyed()))
        return;
    const Vec3 world = m_transform.GetPosition();
    const float worldRotation = m_transform.GetRotation();
    DetachFromParent();
    LinkParent(parent);
    if (parent)
    {
        parent->m_children.push_back(this);
        m_persistent = false;
        m_scene = parent->m_scene;
    }
    else
    {
        m_engine.AddRoot(*this);
    }
    if (keepWorldPosition)
    {
        m_transform.SetPosition(world);
        m_transform.SetRotation(worldRotation);
    }
    UpdateActiveInHierarchy(parent ? parent->m_activeInHierarchy : true);
}

void Object::DetachFromParent()
{
    if (m_parent)
    {
        std::erase(m_parent->m_children, this);
        LinkParent(nullptr);
    }
    else
    {
        m_engine.RemoveRoot(*this);
    }
}

void Object::LinkParent(Object* parent)
{
    m_parent = parent;
    m_transform.m_parent = parent ? &parent->m_transform : nullptr;
}

std::vector<Object*>& Object::Siblings()
{
    return m_parent ? m_parent->m_children : m_engine.m_roots;
}

void Object::SetAsLastSibling()
{
    SetSiblingIndex(Siblings().size());
}

void Object::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

void Object::SetSiblingIndex(std::size_t index)
{
    auto& siblings = Siblings();
    const auto current = std::find(siblings.begin(), siblings.end(), this);
    if (current == siblings.end())
        return;
    siblings.erase(current);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

std::size_t Object::GetSiblingIndex() const
{
    auto& siblings = const_cast<Object*>(this)->Siblings();
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Object* Object::FindChild(const std::string& name) const
{
    for (Object* child : m_children)
    {
        if (child->m_name == name)
            return child;
        if (Object* found = child->FindChild(name))
            return found;
    }
    return nullptr;
}

void Object::Attach(std::unique_ptr<Component> component, std::uint8_t frameHooks)
{
    OSTREL_REQUIRE(!IsDestroyed(), "cannot add a component to a destroyed object");
    Component& added = *component;
    added.m_object = this;
    added.m_transform = &m_transform;
    added.m_engine = &m_engine;
    added.m_frameHooks = frameHooks;
    m_components.push_back(std::move(component));
    m_engine.Register(added);
}

} // namespace ostrel
