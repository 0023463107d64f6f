# The HTTP client and the image loader, against the scripted server.
qelux_add_test(tst_HttpClient.cpp)
qelux_add_test(tst_ImageLoader.cpp)
