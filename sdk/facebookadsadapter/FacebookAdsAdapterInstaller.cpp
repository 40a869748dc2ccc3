/*
 * Binds the adapter interface to one shared FacebookAdsAdapter, so its users see the same started
 * state.
 */
#include "sdk/facebookadsadapter/FacebookAdsAdapterInstaller.h"

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/facebookadsadapter/FacebookAdsAdapter.h"

namespace tarvel
{

void FacebookAdsAdapterInstaller::Install()
{
    ServiceLocator().Bind<IFacebookAdsAdapter>().AsSingleton<FacebookAdsAdapter>();
}

}  // namespace tarvel
