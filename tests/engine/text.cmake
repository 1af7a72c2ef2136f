# Text: layout of runs and lines on real fonts, labels laid out without a window and drawn headless.
kq_add_test(engine_text_tests
    LabelRenderTest.cpp
    LabelTest.cpp
    TextLayoutTest.cpp
    LIBS kq_test_support PkgConfig::SDL2_TTF)
# The Noto fonts of the fallback chain, straight from the font package.
target_compile_definitions(engine_text_tests PRIVATE KQ_NOTO_DIR="/usr/share/fonts/truetype/noto/")
