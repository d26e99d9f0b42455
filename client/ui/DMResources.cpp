/*
 * Holds the global resource module pointer and the image lists the windows use. Each list is built
 * once, on its first call, as a function-local static and returned by reference, so every caller
 * shares one list for the program's life.
 */
#include "ui/DMResources.h"

TDesktopResourceModule* DesktopResourceModule = nullptr;

const widgets::ImageList& ilMainActions()
{
    // Each index is its own entry even where names repeat (8 and 13, 5 and 18, 15 and 19), so
    // windows ask for an image by index.
    static const widgets::ImageList list{
        {0, "go-first"},          {1, "go-previous"},    {2, "go-next"},           {3, "go-last"},
        {4, "list-add-user"},     {5, "document-edit"},  {6, "list-remove-user"},  {7, "flag"},
        {8, "document-save"},     {9, "dialog-cancel"},  {10, "application-exit"}, {11, "help-about"},
        {12, "view-institution"}, {13, "document-save"}, {14, "document-send"},    {15, "edit-copy"},
        {16, "document-print"},   {17, "list-add"},      {18, "document-edit"},    {19, "edit-copy"},
        {20, "edit-delete"},
    };
    return list;
}

const widgets::ImageList& ilMainTabs()
{
    static const widgets::ImageList list{
        {0, "user-identity"}, {1, "view-list-details"}, {2, "go-home"}, {3, "view-financial-list"}};
    return list;
}

const widgets::ImageList& ilSmallActions()
{
    // Only index 2 is mapped, and the list starts there rather than at 0.
    static const widgets::ImageList list{{2, "edit-clear"}};
    return list;
}

const widgets::ImageList& ilDialogs()
{
    static const widgets::ImageList list{{0, "dialog-cancel"}, {1, "document-save"}};
    return list;
}

// Holds no state; the image lists are free functions, not members.
TDesktopResourceModule::TDesktopResourceModule(QObject* owner)
    : QObject(owner)
{
}
