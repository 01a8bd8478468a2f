#pragma once
// IAPUsageAnalyticsProvider: the lifetime total spent on successful purchases (prices added in
// their own currencies, unconverted) and the currency of the last successful purchase of this run.
// Every attempt, successful or not, is forwarded through IAPPurchasedEvent after counting.

#include <limits>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/analytics/EventSubscriptions.h"
#include "framework/analytics/IIAPManager.h"
#include "framework/persistence/SerializableComponent.h"

namespace KelvoGames::Analytics {

class IAPUsageAnalyticsProvider : public engine::Behaviour, public Serialization::SerializableComponent {
    ENGINE_COMPONENT(IAPUsageAnalyticsProvider)

    engine::Ref<engine::Transform> _iapManagerTransform;  // scene reference

    engine::Event<const IAPPurchasingInfo&> IAPPurchasedEvent;

    virtual float TotalIAPSpent() const { return _totalIAPSpent; }
    // Empty until a purchase succeeds in this run.
    virtual std::string CurrencyCode() const { return _currencyCode; }

    void Awake() override;
    void OnDestroy() override { _iapSubscriptions.Clear(); }

protected:
    virtual void OnIapPurchased(const IAPPurchasingInfo& info);
    virtual void DispatchIapPurchasedEvent(const IAPPurchasingInfo& info) { IAPPurchasedEvent.Raise(info); }

protected:
    void DeclareFields(Serialization::FieldList& fields) override {
        fields.Add("_totalIAPSpent", _totalIAPSpent);
    }
    void OnStatesRead() override {
        KeepInRange(_totalIAPSpent, "_totalIAPSpent", 0.0f, std::numeric_limits<float>::max());
    }

private:
    float _totalIAPSpent = 0;
    std::string _currencyCode;
    EventSubscriptions _iapSubscriptions;
};

}  // namespace KelvoGames::Analytics
