#pragma once

/// Makes the analytics components and records known to scene data.
void registerAdsAnalyticsTypes();
