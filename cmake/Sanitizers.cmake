# Sanitizer builds halt on the first report, so a test fails where the fault is.
if(KESTRIN_SANITIZE AND KESTRIN_TSAN)
    message(FATAL_ERROR "KESTRIN_SANITIZE and KESTRIN_TSAN cannot be combined")
endif()
if(KESTRIN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(KESTRIN_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
if(KESTRIN_FUZZ)
    # The libraries get coverage instrumentation; each fuzz target links libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
