# The settings file standing in for the registry.
add_library(zorva_settings STATIC
  platform/SettingsText.cpp
  platform/SettingsFile.cpp
  platform/RegistryKey.cpp
)
target_include_directories(zorva_settings PUBLIC ${CMAKE_SOURCE_DIR})

zorva_test(settings_test
  SOURCES tests/settings/SettingsTextTest.cpp tests/settings/RegistryKeyTest.cpp
  LIBS zorva_settings)
# Writers killed midway and writers at once, forking many times: a process of its own.
zorva_test(settings_interrupted_writes_test
  SOURCES tests/settings/InterruptedWritesTest.cpp
  LIBS zorva_settings)

zorva_benchmark(settings_bench SOURCES bench/SettingsBench.cpp LIBS zorva_settings)
