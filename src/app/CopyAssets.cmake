# Copies the program's assets (pictures, document templates) beside the executable; run at build time
# so that new assets arrive without reconfiguring. A checkout without assets builds all the same.
if(EXISTS "${SRC}")
  file(COPY "${SRC}/" DESTINATION "${DST}")
endif()
