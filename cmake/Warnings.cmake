# Every target of the project gets the same strict warnings.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(KESTRIN_WERROR)
    add_compile_options(-Werror)
endif()
