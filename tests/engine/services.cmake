# Engine services: settings store, audio, tile maps, HTTP, host calls, device language.
set(KQ_SERVICES_FIXTURES "${CMAKE_CURRENT_SOURCE_DIR}/fixtures")

kq_add_test(engine_tmx_test TmxMapTest.cpp LIBS kinquest_engine ZLIB::ZLIB)
target_compile_definitions(engine_tmx_test PRIVATE KQ_FIXTURE_DIR="${KQ_SERVICES_FIXTURES}")

kq_add_test(engine_settings_test SettingsTest.cpp SettingsFaultsTest.cpp FaultyVfs.cpp LIBS kinquest_engine PkgConfig::SQLITE3)

kq_add_test(engine_audio_test AudioTest.cpp LIBS kinquest_engine)

kq_add_test(engine_http_test HttpClientTest.cpp LIBS kinquest_engine)

kq_add_test(engine_host_calls_test HostCallsTest.cpp LIBS kinquest_engine)

kq_add_test(engine_device_language_test DeviceLanguageTest.cpp LIBS kinquest_engine)
