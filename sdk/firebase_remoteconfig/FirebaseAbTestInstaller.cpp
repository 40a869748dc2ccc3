/*
 * Builds the list of A/B tests by pairing remote values whose keys end in the same id. The native
 * client lists the keys, while the values come through the RemoteConfig front end. An update with
 * a usable status hands over the pairs found, and an unusable status or a failed key request hands
 * over an empty list, so tests from an earlier status are not left standing.
 */
#include "sdk/firebase_remoteconfig/FirebaseAbTestInstaller.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/remoteconfig/AbTestData.h"
#include "sdk/remoteconfig/IRemoteConfig.h"
#include "vendors/Natives.h"
#include "vendors/remoteconfig/IRemoteConfigNative.h"
#include "vendors/remoteconfig/NativeObjectMissingError.h"

namespace tarvel
{

FirebaseAbTestInstaller::FirebaseAbTestInstaller() : FirebaseAbTestInstaller(vendors::Natives::RemoteConfig())
{
}

FirebaseAbTestInstaller::FirebaseAbTestInstaller(std::shared_ptr<vendors::IRemoteConfigNative> client)
    : client_(std::move(client))
{
}

void FirebaseAbTestInstaller::UpdateABTestData()
{
    const std::shared_ptr<AbTestData> data = ServiceLocator().Resolve<AbTestData>();
    if (!data)
        return;
    const RemoteConfigStatus status = RemoteConfig->Status();
    // Only fetched or cached values may define tests. With any other status, an empty list is
    // passed on.
    if (status != RemoteConfigStatus::Remotes && status != RemoteConfigStatus::Cached)
    {
        data->SetAbTestData({});
        return;
    }
    ILogger& logger = Tarvel::Logger();
    const std::string label(LogLabel);
    logger.LogInfo(label + " Ab test check");
    std::vector<std::string> nameKeys;
    std::vector<std::string> groupKeys;
    try
    {
        nameKeys = client_->GetKeysByPrefix(std::string(AbTestNamePrefix));
        groupKeys = client_->GetKeysByPrefix(std::string(AbTestGroupPrefix));
    }
    catch (const vendors::NativeObjectMissingError& failure)
    {
        logger.LogInfo(label + " No AB test name/group detected : " + failure.what());
        data->SetAbTestData({});
        return;
    }
    catch (const std::exception& failure)
    {
        logger.LogError(label + " Error occurs during name/group request " + failure.what());
        data->SetAbTestData({});
        return;
    }

    std::vector<std::string> ids;
    std::map<std::string, std::string> names;
    std::map<std::string, std::string> groups;
    // Keeps each id once, in order of first appearance: ids from name keys come first, then those
    // seen only in group keys.
    auto note = [&ids](const std::string& id)
    {
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    for (const std::string& key : nameKeys)
    {
        // Cutting the prefix leaves the id: "AbTestName7" and "AbTestGroup7" both give "7", which
        // is what joins them.
        const std::string id = key.substr(AbTestNamePrefix.size());
        names[id] = RemoteConfig->GetString(key);
        note(id);
    }
    for (const std::string& key : groupKeys)
    {
        const std::string id = key.substr(AbTestGroupPrefix.size());
        groups[id] = RemoteConfig->GetString(key);
        note(id);
    }

    std::vector<ABTest> tests;
    for (const std::string& id : ids)
    {
        auto name = names.find(id);
        auto group = groups.find(id);
        // An id with only a name or only a group is dropped without a log entry. Empty values are
        // warned about below, and if both are empty only the name is mentioned.
        if (name == names.end() || group == groups.end())
            continue;
        if (name->second.empty())
            logger.LogWarning(label + " Test name for id " + id + " is null or empty");
        else if (group->second.empty())
            logger.LogWarning(label + " Test group for id " + id + " is null or empty");
        else
            tests.emplace_back(name->second, group->second);
    }
    data->SetAbTestData(std::move(tests));
}

}  // namespace tarvel
