/*
 * Sets the download address at compile time; it is empty unless the build defines one.
 */
#include "logic/levels/LevelCatalog.h"

#ifndef TUMBLETAP_LEVELS_CONFIG_URL
#define TUMBLETAP_LEVELS_CONFIG_URL ""
#endif

LevelCatalog::LevelCatalog() : url(TUMBLETAP_LEVELS_CONFIG_URL) {}

LevelCatalog::LevelCatalog(std::shared_ptr<const LevelConfig> config)
    : config(std::move(config)), url(TUMBLETAP_LEVELS_CONFIG_URL) {}
