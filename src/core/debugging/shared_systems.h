#pragma once
// The debugger's logging channels of this program, in their fixed order.
#include <string>
#include <vector>

class SharedSystems {
public:
    enum Systems {
        SERVER, OS_MESSAGES, HTTP_REQUEST, HTTP_RESPONSE, HTTP_PRETTY_RESPONSE, SERVER_OBJECT, SERVER_CACHE, ANALYTICS,
        UA_ANALYTICS, AUDIO, SCREEN_MANAGER, POPUP_MANAGER, DRAG_AND_DROP, QUEST, UIIMAGE_PICKER, CAMERA_FEED, CORE,
        WEB_IMAGE, FACEBOOK_HELPER, MARKET, ADS, GDPR, TEXT_MANAGER, UPGRADES_SERVER, APPS_FLYER, DEBUG_UTILS,
        MENU_MEDIATOR, NOTIFICATIONS, SAVE_DATA, EVERYPLAY, CROSS_PROMOTION, GAME_SETTINGS, MUTATION_HISTORY,
        SPECIAL_OFFER, XPSYSTEM, ECONOMY, THEME_MANAGER, NETWORK_MANAGER, SUBSCRIPTIONS, PLAYER, HAPTICS,
        FORCE_AB_TEST, CLIENT_AB,
        MAX_SYSTEMS = 43  // the number of real channels
    };
    static const std::vector<std::string>& Names();  // member names in value order (MAX_SYSTEMS excluded)
};
