/*
 * Hands out the one settings-list account copy, built on first use.
 */
#include "SetModel.h"

SetModel &SetModel::sharedModel()
{
    static SetModel model;
    return model;
}
