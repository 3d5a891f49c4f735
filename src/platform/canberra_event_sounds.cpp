#include "platform/canberra_event_sounds.h"

#include <string>

#include <canberra.h>
#include <dlfcn.h>

namespace platform {
namespace {

// A shared library opened by name for the lifetime of its owner. Once loaded it stays mapped
// (RTLD_NODELETE): GIO registers its types with GLib for the life of the process, and both
// libraries keep what they set up in globals of their own, which unmapping would leave
// dangling and the leak checker would report as lost.
class SharedLibrary {
public:
    explicit SharedLibrary(const char* name) : handle_(::dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {}
    ~SharedLibrary()
    {
        if (handle_) ::dlclose(handle_);
    }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The function `name` of the library, or null when the library or the name is missing.
    template <class Function>
    Function* Symbol(const char* name) const
    {
        return handle_ ? reinterpret_cast<Function*>(::dlsym(handle_, name)) : nullptr;
    }

private:
    void* handle_;
};

// GLib's types, used only through pointers.
struct GSettings;
struct GSettingsSchema;
struct GSettingsSchemaSource;

// The desktop's choices for event sounds, where GNOME keeps them. Without that schema (or
// without GIO) sounds are on and the theme is libcanberra's default.
class DesktopSoundSettings {
public:
    DesktopSoundSettings()
    {
        const auto sourceOf = gio_.Symbol<GSettingsSchemaSource*()>("g_settings_schema_source_get_default");
        const auto lookup =
            gio_.Symbol<GSettingsSchema*(GSettingsSchemaSource*, const char*, int)>("g_settings_schema_source_lookup");
        const auto schemaUnref = gio_.Symbol<void(GSettingsSchema*)>("g_settings_schema_unref");
        const auto create = gio_.Symbol<GSettings*(GSettingsSchema*, void*, const char*)>("g_settings_new_full");
        if (!sourceOf || !lookup || !schemaUnref || !create || !getBoolean_ || !getString_ || !free_ || !unref_) return;
        GSettingsSchemaSource* source = sourceOf();
        GSettingsSchema* schema = source ? lookup(source, "org.gnome.desktop.sound", 1) : nullptr;
        if (!schema) return;
        settings_ = create(schema, nullptr, nullptr);
        schemaUnref(schema);
    }
    ~DesktopSoundSettings()
    {
        if (settings_) unref_(settings_);
    }
    DesktopSoundSettings(const DesktopSoundSettings&) = delete;
    DesktopSoundSettings& operator=(const DesktopSoundSettings&) = delete;

    bool EventSoundsOn() const { return !settings_ || getBoolean_(settings_, "event-sounds") != 0; }

    std::string ThemeName() const
    {
        char* name = settings_ ? getString_(settings_, "theme-name") : nullptr;
        const std::string theme = name && *name ? name : "freedesktop";
        if (name) free_(name);
        return theme;
    }

private:
    SharedLibrary gio_{"libgio-2.0.so.0"};
    int (*getBoolean_)(GSettings*, const char*) = gio_.Symbol<int(GSettings*, const char*)>("g_settings_get_boolean");
    char* (*getString_)(GSettings*, const char*) = gio_.Symbol<char*(GSettings*, const char*)>("g_settings_get_string");
    void (*free_)(void*) = gio_.Symbol<void(void*)>("g_free");
    void (*unref_)(void*) = gio_.Symbol<void(void*)>("g_object_unref");
    GSettings* settings_ = nullptr;
};

}  // namespace

struct CanberraEventSounds::Loaded {
    SharedLibrary canberra{"libcanberra.so.0"};
    decltype(&ca_context_create) create = canberra.Symbol<decltype(ca_context_create)>("ca_context_create");
    decltype(&ca_context_destroy) destroy = canberra.Symbol<decltype(ca_context_destroy)>("ca_context_destroy");
    decltype(&ca_context_set_driver) setDriver =
        canberra.Symbol<decltype(ca_context_set_driver)>("ca_context_set_driver");
    decltype(&ca_context_change_props) changeProps =
        canberra.Symbol<decltype(ca_context_change_props)>("ca_context_change_props");
    decltype(&ca_context_open) open = canberra.Symbol<decltype(ca_context_open)>("ca_context_open");
    decltype(&ca_context_play) play = canberra.Symbol<decltype(ca_context_play)>("ca_context_play");
    DesktopSoundSettings desktop;
    ca_context* context = nullptr;

    ~Loaded() { Disconnect(); }

    bool Complete() const { return create && destroy && setDriver && changeProps && open && play; }

    // A sound server first; ALSA on a desktop without one. libcanberra's own choice could
    // end on its silent null driver, and the alert would be lost.
    bool Connect()
    {
        for (const char* driver : {"pulse", "alsa"}) {
            if (create(&context) != CA_SUCCESS) return false;
            if (setDriver(context, driver) == CA_SUCCESS &&
                changeProps(context, CA_PROP_APPLICATION_NAME, "Vorl", nullptr) == CA_SUCCESS &&
                open(context) == CA_SUCCESS) {
                KeepDriverMapped(driver);
                return true;
            }
            Disconnect();
        }
        return false;
    }

    // The ALSA driver plays each sound on a thread that ca_context_destroy waits for only
    // until the thread says it is done, and then unloads the driver's module, under the feet
    // of a thread still on its way out. The module the context opened ("libcanberra-NAME.so",
    // by its soname) is therefore kept mapped for the life of the process.
    static void KeepDriverMapped(const char* driver)
    {
        const std::string module = std::string("libcanberra-") + driver + ".so";
        ::dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }

    void Disconnect()
    {
        if (context) destroy(context);
        context = nullptr;
    }
};

CanberraEventSounds::CanberraEventSounds() = default;

CanberraEventSounds::~CanberraEventSounds() = default;

EventSounds::Result CanberraEventSounds::Play(const char* eventId)
{
    if (!loaded_) loaded_ = std::make_unique<Loaded>();
    Loaded& library = *loaded_;
    if (!library.Complete() || (!library.context && !library.Connect())) return Result::Unavailable;

    const std::string theme = library.desktop.ThemeName();
    library.changeProps(library.context, CA_PROP_CANBERRA_ENABLE, library.desktop.EventSoundsOn() ? "1" : "0",
                        CA_PROP_CANBERRA_XDG_THEME_NAME, theme.c_str(), nullptr);
    const int result = library.play(library.context, 0, CA_PROP_EVENT_ID, eventId, CA_PROP_EVENT_DESCRIPTION,
                                    "A load or save failed", CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr);
    switch (result) {
    case CA_SUCCESS: return Result::Played;
    case CA_ERROR_NOTFOUND: return Result::NotFound;
    case CA_ERROR_DISABLED: return Result::Disabled;
    case CA_ERROR_NOTAVAILABLE:
    case CA_ERROR_DISCONNECTED:
    case CA_ERROR_NODRIVER:
        // The server went away: connect afresh at the next sound.
        library.Disconnect();
        return Result::Unavailable;
    default: return Result::Failed;
    }
}

}  // namespace platform
