# Builds one include probe and checks the outcome its case expects: a refused
# include must fail because its header is not found, not for another reason,
# and a reached one must build.
# Variables: BUILD_DIR, CONFIG, TARGET, HEADER, EXPECT (reaches or refuses).

execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --config "${CONFIG}" --target "${TARGET}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "reaches")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "\"${HEADER}\" should be reachable from this layer, but the probe did not build:\n${output}")
  endif()
elseif(status EQUAL 0)
  message(FATAL_ERROR "\"${HEADER}\" lies above this layer, yet the probe built: the layer reaches it")
else()
  # As GCC and Clang say it: "HEADER: No such file ..." or "'HEADER' file not found".
  string(REPLACE "." "[.]" header "${HEADER}")
  if(NOT output MATCHES "${header}'?(: No such file| file not found)")
    message(FATAL_ERROR "The probe failed, but not for want of \"${HEADER}\":\n${output}")
  endif()
endif()
