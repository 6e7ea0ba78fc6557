# The order bot (tools/order_bot.py) plays whole orders through the built
# program, driving `pizza --script -`; it steps game time, so a few orders
# take about a second. Its checks of the judging have a table of their own.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(pizza_bot ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/order_bot.py --pizza $<TARGET_FILE:pizza>)
add_test(NAME order_bot.twenty_happy_customers_in_a_row COMMAND ${pizza_bot} --orders 20 --verdict on)
# Every order the catalogue can draw (16 of them) comes up within 80; the
# game's draws do not change under the sanitizers, which only make it slow.
if(NOT PIZZA_SANITIZE)
  add_test(NAME order_bot.every_shipped_order COMMAND ${pizza_bot} --orders 80 --verdict on --expect-distinct 16)
endif()
add_test(NAME order_bot.one_field_wrong_per_order
  COMMAND ${pizza_bot} --orders 21 --mode wrong --verdict on --seed 2)
# For the youngest players, each order read from the speech cloud's pictures only.
add_test(NAME order_bot.orders_read_from_pictures COMMAND ${pizza_bot} --orders 6 --verdict on --pictures)
# Each wrong field's picture in the cloud, and each order tried again.
add_test(NAME order_bot.what_went_wrong_and_try_again
  COMMAND ${pizza_bot} --orders 7 --mode wrong --verdict on --pictures --seed 3)
# The switch off: no pictures, no try-again, the verdicts as before.
add_test(NAME order_bot.wrong_with_the_young_players_switch_off
  COMMAND ${pizza_bot} --orders 7 --mode wrong --verdict on --seed 3 --young-players off)
add_test(NAME order_bot.judging_checks
  COMMAND ${Python3_EXECUTABLE} -m unittest discover -s ${CMAKE_SOURCE_DIR}/tools -t ${CMAKE_SOURCE_DIR}/tools -p "*_test.py")
# No compiled Python is left in the source tree.
get_property(pizza_bot_tests DIRECTORY PROPERTY TESTS)
list(FILTER pizza_bot_tests INCLUDE REGEX "^order_bot\\.")
set_tests_properties(${pizza_bot_tests} PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software;PYTHONDONTWRITEBYTECODE=1"
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR} TIMEOUT 1200)
