# Read by ctest after the discovered tests: two labels for the threaded ones.
if(zog_threaded_tests)
    set_tests_properties(${zog_threaded_tests} PROPERTIES LABELS "unit;threads")
endif()
