// Single instances reachable from anywhere. Singleton<T>: a manager that belongs to one scene.
// SingletonPersistent<T>: a service that lives for the whole run, created on first use.
// In both, a second instance destroys its own object and the first one stays.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "framework/TypeName.h"

#include <string>
#include <typeinfo>

namespace ostrel
{

// T derives from Singleton<T>. Subclasses that override OnCreated call this one first and stop
// when their component IsDestroyed() afterwards (it was a duplicate).
template <typename T>
class Singleton : public Component
{
public:
    // The registered instance, or nullptr; it never searches or creates. A destroyed instance
    // counts as absent.
    static T* Instance() { return s_instance.Get(); }

protected:
    void OnCreated() override
    {
        if (s_instance)
        {
            GetEngine().Destroy(&GetObject());
            return;
        }
        s_instance = Ref<T>(static_cast<T*>(this));
    }

private:
    static inline Ref<T> s_instance;
};

template <typename T>
class SingletonPersistent : public Component
{
public:
    // The registered instance; else an existing T anywhere in the loaded scenes (registered
    // then); else a new object holding a new T. A precondition: an engine exists.
    static T* Instance()
    {
        if (T* registered = s_instance.Get())
            return registered;
        if (T* existing = Engine::Current().FindFirstOfType<T>(true))
        {
            s_instance = Ref<T>(existing);
            return existing;
        }
        Object* holder = Engine::Current().CreateObject(TypeName(typeid(T)));
        T* created = holder->AddComponent<T>();
        // Its creation hook registers it when the object is active; a first use during a scene
        // build must still answer with it.
        if (!s_instance)
            s_instance = Ref<T>(created);
        holder->MarkPersistent();
        return created;
    }

protected:
    void OnCreated() override
    {
        if (s_instance && s_instance.Get() != this)
        {
            GetEngine().Destroy(&GetObject());
            return;
        }
        s_instance = Ref<T>(static_cast<T*>(this));
        GetObject().MarkPersistent();
        SetEnabled(true);
    }

private:
    static inline Ref<T> s_instance;
};

} // namespace ostrel
