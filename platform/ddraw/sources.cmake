# DirectDraw: only the display switch (full screen 800 x 600 or windowed).
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/direct_draw.cpp)
