# Written by tools/draw-sandbox-pictures: the pictures compiled into the sandbox.
set(QELUX_SANDBOX_PICTURE_FILES
    logos.json
    bank-abc.png
    bank-bcom.png
    bank-boc.png
    bank-card.png
    bank-ccb.png
    bank-ceb.png
    bank-cib.png
    bank-citic.png
    bank-cmb.png
    bank-cmbc.png
    bank-icbc.png
    ecoman.png
)
