#pragma once
// GenericAnalyticsDispatcher: custom events from game code. The class-wide entry points go to the
// one registered dispatcher and are ignored while there is none; a second dispatcher created while
// the first lives removes itself.

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "framework/analytics/AbstractAnalyticsDispatcher.h"
#include "framework/analytics/CommonAnalyticsParamHelper.h"
#include "framework/analytics/IGenericAnalyticsListener.h"

namespace KelvoGames::Analytics {

class GenericAnalyticsDispatcher : public AbstractAnalyticsDispatcher<IGenericAnalyticsListener> {
    ENGINE_COMPONENT(GenericAnalyticsDispatcher)

    engine::Ref<CommonAnalyticsParamHelper> _commonAnalyticsParamHelper;  // scene reference

    void Awake() override;

    // A fresh empty bag.
    static void CustomEvent(const std::string& eventName);
    // The caller's bag, unchanged.
    static void CustomEvent(const std::string& eventName, std::shared_ptr<AnalyticsParameters> parameters);
    // A fresh bag with "Cohort".
    static void CustomEventWithDefaultParams(const std::string& eventName);
    // "Cohort" is added to the caller's bag, which keeps it.
    static void CustomEventWithDefaultParams(const std::string& eventName,
                                             std::shared_ptr<AnalyticsParameters> parameters);

    static GenericAnalyticsDispatcher* Registered() { return _instance.Get(); }

protected:
    virtual void CustomEventInternal(const std::string& eventName);
    virtual void CustomEventInternal(const std::string& eventName,
                                     std::shared_ptr<AnalyticsParameters> parameters);
    virtual void CustomEventWithDefaultParamsInternal(const std::string& eventName);
    virtual void CustomEventWithDefaultParamsInternal(const std::string& eventName,
                                                      std::shared_ptr<AnalyticsParameters> parameters);

private:
    void Send(const std::string& eventName, std::shared_ptr<AnalyticsParameters> parameters);
    static inline engine::Ref<GenericAnalyticsDispatcher> _instance;
};

}  // namespace KelvoGames::Analytics
