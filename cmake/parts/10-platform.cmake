# The platform's timer, and the settings file standing in for the registry.
zorva_test(timer_test SOURCES tests/core/TimerTest.cpp LIBS zorva_platform)

zorva_test(settings_test
  SOURCES tests/settings/SettingsTextTest.cpp tests/settings/RegistryKeyTest.cpp
  LIBS zorva_platform)

# Writers killed midway and writers at once, forking many times: a process of its own.
zorva_test(settings_interrupted_writes_test
  SOURCES tests/settings/InterruptedWritesTest.cpp
  LIBS zorva_platform)

# Savers in several processes at the same moment: each keeps its change.
zorva_test(settings_saves_at_once_test SOURCES tests/settings/SavesAtOnceTest.cpp LIBS zorva_platform)

zorva_benchmark(settings_bench SOURCES bench/SettingsBench.cpp LIBS zorva_platform)

# The one safe file writer.
zorva_test(safe_file_test SOURCES tests/platform/SafeFileTest.cpp LIBS zorva_platform_files)

# The layer check keeps the platforms' private headers to the platform, the views and app/.
add_test(NAME layer_check_private_headers
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/platform/PrivateHeadersLayerTest.sh ${CMAKE_SOURCE_DIR})
