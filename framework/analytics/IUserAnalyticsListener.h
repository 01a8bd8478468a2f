/*
 * Takes user properties through one callback per value type, so the method called, not the key,
 * tells the type of the value.
 */
#pragma once
#include <string>

// Receives user properties one key at a time.
class IUserAnalyticsListener {
public:
    virtual ~IUserAnalyticsListener() = default;
    virtual void OnUserDataIntUpdated(const std::string& key, int value) = 0;
    virtual void OnUserDataFloatUpdated(const std::string& key, float value) = 0;
    virtual void OnUserDataBoolUpdated(const std::string& key, bool value) = 0;
    virtual void OnUserDataStringUpdated(const std::string& key, const std::string& value) = 0;
};
