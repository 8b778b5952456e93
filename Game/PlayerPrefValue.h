#pragma once
// Persisted values: an authored (key, default) pair whose value lives in the preference store. Every
// read goes to the store (nothing is cached between reads, so a write under the same key by any other
// code is seen at once) and every write goes to it at once. The key is evaluated on every access, so
// a key held in a StringVariableSO can be switched at run time.
#include <cstdint>
#include <string>
#include <utility>

#include "Game/GamePlayerPrefs.h"
#include "Game/References.h"
#include "platform/core/Archive.h"

namespace Game {

template <class T>
class PlayerPrefValue {
public:
    using ValueType = T;

    PlayerPrefValue() = default;
    explicit PlayerPrefValue(std::string key) : m_key(std::move(key)) {}
    explicit PlayerPrefValue(StringReference key) : m_key(std::move(key)) {}
    PlayerPrefValue(std::string key, T defaultValue) : m_key(std::move(key)), m_defaultValue(std::move(defaultValue)) {}
    PlayerPrefValue(StringReference key, T defaultValue)
        : m_key(std::move(key)), m_defaultValue(std::move(defaultValue)) {}
    PlayerPrefValue(const PlayerPrefValue&) = default;
    PlayerPrefValue(PlayerPrefValue&&) = default;
    PlayerPrefValue& operator=(const PlayerPrefValue&) = default;
    PlayerPrefValue& operator=(PlayerPrefValue&&) = default;
    virtual ~PlayerPrefValue() = default;

    const std::string& key() const { return m_key.value(); }
    const T& defaultValue() const { return m_defaultValue; }

    // Reads the store (the default when the key is missing) and remembers what was read.
    T value() const {
        _currentValue = Load();
        return _currentValue;
    }
    // Writes the store at once; raises nothing.
    void value(T newValue) {
        _currentValue = std::move(newValue);
        Save();
    }

    virtual T Load() const = 0;
    virtual void Save() const = 0;

    virtual void Serialize(platform::Archive& archive) {
        archive.Field("m_key", m_key);
        archive.Field("m_defaultValue", m_defaultValue);
    }

protected:
    StringReference m_key;
    T m_defaultValue{};
    // The last value read or written: what Save() writes. Run-time only.
    mutable T _currentValue{};
};

class PlayerPrefInt : public PlayerPrefValue<std::int32_t> {
public:
    using PlayerPrefValue::PlayerPrefValue;
    std::int32_t Load() const override { return GamePlayerPrefs::LoadInt(key(), m_defaultValue); }
    void Save() const override { GamePlayerPrefs::SaveInt(_currentValue, key()); }
};

class PlayerPrefBool : public PlayerPrefValue<bool> {
public:
    using PlayerPrefValue::PlayerPrefValue;
    bool Load() const override { return GamePlayerPrefs::LoadBool(key(), m_defaultValue); }
    void Save() const override { GamePlayerPrefs::SaveBool(_currentValue, key()); }
};

class PlayerPrefFloat : public PlayerPrefValue<float> {
public:
    using PlayerPrefValue::PlayerPrefValue;
    float Load() const override { return GamePlayerPrefs::LoadFloat(key(), m_defaultValue); }
    void Save() const override { GamePlayerPrefs::SaveFloat(_currentValue, key()); }
};

class PlayerPrefString : public PlayerPrefValue<std::string> {
public:
    using PlayerPrefValue::PlayerPrefValue;
    std::string Load() const override { return GamePlayerPrefs::LoadString(key(), m_defaultValue); }
    void Save() const override { GamePlayerPrefs::SaveString(_currentValue, key()); }
};

}  // namespace Game
