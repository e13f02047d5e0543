/*
 * Checks the advertising calls against a fake host that records method names. A table pairs each
 * call with the host method it should reach and its effect on the static banner flag, and one test
 * runs the table against three kinds of host with both starting values of the flag. A second test
 * checks two calls in sequence.
 */
#include "app/admob_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host_bridge.h"
#include "tests/game/game_test.h"

namespace {

class AdBridge : public GameTest {
protected:
    /// A host that has every method, or none, and notes what it was asked for.
    void attachHost(bool hasMethods) {
        // The answer tells the caller whether the host has the method; the name is recorded either
        // way, so a refused call still counts as asked.
        setHostStaticCaller([this, hasMethods](const std::string& method) {
            called_.push_back(method);
            return hasMethods;
        });
    }
    std::vector<std::string> called_;
};

// What a call does to the banner flag; unchanged means the value from before the call must
// survive.
enum class Flag { setTrue, setFalse, unchanged };

struct AdCall {
    const char* method;
    void (*call)();
    Flag flag;
};

const AdCall kAdCalls[] = {
    {"showAd", &AdmobHelper::showAd, Flag::setTrue},
    {"hideAd", &AdmobHelper::hideAd, Flag::setFalse},
    {"getPermissions", &AdmobHelper::getPermissions, Flag::setTrue},
    {"displayInterstitial", &AdmobHelper::displayInterstitial, Flag::unchanged},
    {"showSplashView", &AdmobHelper::showSplashView, Flag::unchanged},
};

TEST_F(AdBridge, EachCallReachesItsHostMethodAndSetsTheBannerFlag) {
    // The flag must come out the same for all three hosts, so it follows the call and not the
    // host's answer.
    enum class Host { withMethods, withoutMethods, none };
    for (Host host : {Host::withMethods, Host::withoutMethods, Host::none}) {
        if (host == Host::none) {
            setHostStaticCaller(nullptr);
        } else {
            attachHost(host == Host::withMethods);
        }
        for (const AdCall& c : kAdCalls) {
            for (bool before : {false, true}) {
                SCOPED_TRACE(std::string(c.method) + (before ? ", banner shown" : ", no banner") +
                             ", host " + std::to_string(static_cast<int>(host)));
                // The flag is static and outlives each call, so it is set afresh for every
                // combination.
                AdmobHelper::isAdShowing = before;
                called_.clear();
                c.call();
                EXPECT_EQ(called_, host == Host::none ? std::vector<std::string>{}
                                                      : std::vector<std::string>{c.method});
                const bool expected = c.flag == Flag::setTrue    ? true
                                      : c.flag == Flag::setFalse ? false
                                                                 : before;
                EXPECT_EQ(AdmobHelper::isAdShowing, expected);
            }
        }
    }
    EXPECT_FALSE(callHostStatic("showAd")) << "no host, no method";
}

TEST_F(AdBridge, HideAfterPermissionsLeavesNoBanner) {
    attachHost(true);
    AdmobHelper::getPermissions();
    EXPECT_TRUE(AdmobHelper::isAdShowing);
    AdmobHelper::hideAd();
    EXPECT_FALSE(AdmobHelper::isAdShowing);
    EXPECT_EQ(called_, (std::vector<std::string>{"getPermissions", "hideAd"}));
}

}  // namespace
