# Runs the spark bitmap generator into a fresh folder and compares each file
# it makes with the one committed beside it:
#   cmake -DPYTHON=<python3> -DRESOURCES=<resources dir> -DWORK=<scratch dir> -P this
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
    COMMAND "${PYTHON}" "${RESOURCES}/make_spark_bitmaps.py" "${WORK}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the generator failed (${result})")
endif()
set(count 0)
foreach(size 1 2 4 8 16 32 64 128)
    set(name "spark_${size}.bmp")
    if(NOT EXISTS "${WORK}/${name}")
        message(FATAL_ERROR "the generator made no ${name}")
    endif()
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/${name}" "${RESOURCES}/${name}"
        RESULT_VARIABLE different)
    if(NOT different EQUAL 0)
        message(FATAL_ERROR "${name} differs from what the generator makes")
    endif()
    math(EXPR count "${count} + 1")
endforeach()
message(STATUS "${count} spark bitmaps match their generator")
