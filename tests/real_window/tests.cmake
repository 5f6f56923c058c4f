# The real-window tests: the built program under its own Xvfb, one script each.
set(GUIDE $<TARGET_FILE:grimveil-guide>)
# What xprop, xev and xdotool cannot do: a probe window, raw properties,
# the window manager's ping, startup notification.
add_executable(x_probe tests/real_window/x_probe.cpp)
target_link_libraries(x_probe PRIVATE X11::X11)
grimveil_real_window_test(real_window run.sh ${GUIDE} $<TARGET_FILE:xpixel> $<TARGET_FILE:page_facts>)
grimveil_real_window_test(real_window_manager window_manager.sh ${GUIDE} $<TARGET_FILE:x_probe> $<TARGET_FILE:xpixel>)
grimveil_real_window_test(no_display no_display.sh ${GUIDE})
grimveil_real_window_test(outside_destroy outside_destroy.sh ${GUIDE} $<TARGET_FILE:xpixel>)
grimveil_real_window_test(display_lost display_lost.sh ${GUIDE})
# The server stopped under the program, at three moments: each waits the real 10 s.
foreach(moment startup splash handover)
  grimveil_real_window_test(stalled_server_${moment} stalled_server.sh ${GUIDE} ${moment})
endforeach()
grimveil_real_window_test(stalled_server_handover_no_shm stalled_server.sh ${GUIDE} handover no-shm)
grimveil_real_window_test(scaled_desktop scaled.sh ${GUIDE} $<TARGET_FILE:xpixel> $<TARGET_FILE:page_facts>)
grimveil_real_window_test(scaled_desktop_no_shm scaled.sh ${GUIDE} $<TARGET_FILE:xpixel> $<TARGET_FILE:page_facts> no-shm)
grimveil_real_window_test(no_children no_children.sh ${GUIDE})
grimveil_real_window_test(nothing_read_or_sent nothing_read_or_sent.sh ${GUIDE})
grimveil_real_window_test(signals signals.sh ${GUIDE})
grimveil_real_window_test(memory_limits memory_limits.sh ${GUIDE})
grimveil_real_window_test(start_with_wm start_with_wm.sh ${GUIDE})
grimveil_real_window_test(hidden_destroy hidden_destroy.sh ${GUIDE})
grimveil_real_window_test(outside_resize outside_resize.sh ${GUIDE})
grimveil_real_window_test(late_wm late_wm.sh ${GUIDE})
grimveil_real_window_test(wm_signs wm_signs.sh ${GUIDE} $<TARGET_FILE:x_probe>)
grimveil_real_window_test(monitors monitors.sh ${GUIDE})
grimveil_real_window_test(desktop_geometry desktop_geometry.sh ${GUIDE} $<TARGET_FILE:x_probe>)
# Windows given a size of the window manager's or the screen's choosing.
grimveil_real_window_test(fit fit.sh ${GUIDE} $<TARGET_FILE:xpixel>)
# The window managers of the desktops people use, and Weston with Xwayland.
grimveil_real_window_test(desktop_openbox desktop_tour.sh ${GUIDE} openbox)
grimveil_real_window_test(desktop_xfwm4 desktop_tour.sh ${GUIDE} xfwm4)
grimveil_real_window_test(desktop_icewm desktop_tour.sh ${GUIDE} icewm)
grimveil_real_window_test(desktop_kwin desktop_tour.sh ${GUIDE} kwin)
grimveil_real_window_test(desktop_mutter desktop_tour.sh ${GUIDE} mutter)
grimveil_real_window_test(desktop_xwayland desktop_tour.sh ${GUIDE} xwayland)
# The tiling and light window managers, each on its own display: ctest runs
# them side by side.
foreach(wm i3 awesome bspwm dwm spectrwm xmonad herbstluftwm jwm matchbox)
  grimveil_real_window_test(desktop_${wm} desktop_tour.sh ${GUIDE} ${wm})
endforeach()
# Another client holding the pointer while it moves.
add_executable(grab_pointer tests/real_window/grab_pointer.cpp)
target_link_libraries(grab_pointer PRIVATE X11::X11)
grimveil_real_window_test(grab_click grab_click.sh ${GUIDE} $<TARGET_FILE:grab_pointer>)
grimveil_real_window_test(keys keys.sh ${GUIDE} $<TARGET_FILE:x_probe>)
grimveil_real_window_test(failed_start_launch failed_start_launch.sh ${GUIDE} $<TARGET_FILE:x_probe>)
grimveil_real_window_test(desktop_messages desktop_messages.sh ${GUIDE} $<TARGET_FILE:x_probe> $<TARGET_FILE:page_facts>)
# The window-system contract's table, as the headless tests run it, against
# the platform's own layer.
if(GTest_FOUND)
  add_executable(contract-x tests/real_window/contract_x.cpp)
  target_link_libraries(contract-x PRIVATE grimveil_windows GTest::gtest GTest::gtest_main)
  target_include_directories(contract-x PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  grimveil_real_window_test(window_contract contract_x.sh $<TARGET_FILE:contract-x>)
endif()
