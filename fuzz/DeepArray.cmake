# Writes OUT: a JSON array nested DEPTH levels deep, "[[[…]]]".
# Usage: cmake -DOUT=file -DDEPTH=100000 -P DeepArray.cmake
string(REPEAT "[" ${DEPTH} open)
string(REPEAT "]" ${DEPTH} close)
file(WRITE ${OUT} "${open}${close}")
