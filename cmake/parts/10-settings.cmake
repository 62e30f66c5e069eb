# The settings file standing in for the registry.
zorva_test(settings_test
  SOURCES tests/settings/SettingsTextTest.cpp tests/settings/RegistryKeyTest.cpp
  LIBS zorva_platform)

zorva_benchmark(settings_bench SOURCES bench/SettingsBench.cpp LIBS zorva_platform)
